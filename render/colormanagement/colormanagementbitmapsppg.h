#pragma once

#include "render/colormanagement/profilelistpage.h"
#include "render/colormanagement/profileread.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

class CTheDocument;
class QLabel;
class QPushButton;

// One line of the bitmaps page's list: a colour-space code (-2 a profile, -1 none, 1 to 9 a
// built-in space) with the profile's path and texts, or kind 0 for a separator (no
// description) or the "Load..." line.
struct BitmapSpaceEntry {
    std::int32_t kind = 0;
    QString path;
    ProfileTexts texts;
};

// The job's image colour space gets a page of its own because, unlike the other pages, it is
// stored in the job and travels with it.
class CColorManagementBitmapsPpg : public CProfileListPage {
public:
    // The page's failures, besides the ProfileReadResult values.
    enum Err : int {
        kErrRefused = -1,
        kErrNotListed = -6,
    };

    explicit CColorManagementBitmapsPpg(QWidget* parent = nullptr);

    // Reads the job's colour space, and the texts of a profile the job keeps. A failure to
    // read them is noted (the page then says so) and the job's entry stays empty.
    void LoadFromDocument(CTheDocument& document);

    // Takes the chosen line as the result: whether the job is to change, and to what.
    bool OnApply() override;

    // Adds a line for the profile file at the position (-1: before "Load..."): the line, or a
    // ProfileReadResult. A strict call takes only RGB input, colour-space and display profiles
    // (any class when the check is skipped); a lenient one takes any file.
    int AddProfile(int position, const QString& path, bool skipClassCheck, bool lenient) override;
    // Chooses the first line of the kind (for -2 the one of that path, added when missing):
    // the line, or a failure.
    int SelectLine(std::int32_t kind, const QString& path, bool skipClassCheck, bool lenient);
    // Makes the current line the colour space new jobs get, at once.
    void OnSetDefault();

    // The sheet's own apply, which the page hands its Apply to.
    std::function<bool()> sheetApply;

    const std::vector<BitmapSpaceEntry>& Lines() const { return m_lines; }
    QString StatusText() const;
    bool StatusIconShown() const;
    bool SetDefaultEnabled() const;

    // The results of Apply.
    bool changed = false;
    std::int32_t chosenKind = 0;
    QString chosenPath;
    const std::int32_t imageSet = -1;
    bool loadFailed = false;
    BitmapSpaceEntry current;

protected:
    void OnInitDialog() override;
    bool IsLoadLine(int line) const override;
    int ChooseFile(const QString& path) override;
    unsigned RefusedProfileString() const override;
    void OnCurrentLineChanged() override;
    QString LinePath(int line) const override;

private:
    void InsertLine(int position, BitmapSpaceEntry entry);
    void ShowStatus();

    std::vector<BitmapSpaceEntry> m_lines;
    QLabel* m_statusIcon = nullptr;
    QLabel* m_status = nullptr;
    QPushButton* m_setDefault = nullptr;
};
