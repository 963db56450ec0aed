#pragma once

#include "print/output/printto.h"
#include "storage/comptr.h"

#include <QSize>
#include <QString>

#include <cstdint>

class Archive;
class IDesignPageStore;
class IStorage;
class IStream;

// The back end that hands a whole run to another program to print later, in one print-job file
// (".zqw", a compound file of 4096-byte sectors). That program prints without our job, so the
// file carries all it needs: who made it where and when, the colour profiles the pages were
// made for, each page's design in "@Images" with a small picture to show it by, and, with cutter
// output on, the cutter's settings in "@Cutter".
// A run that fails leaves no file.
class CPrintToScript : public CPrintTo {
public:
    // noPreview: pages are stored without previews (PrintJobNoPreview for the program).
    CPrintToScript(CTheDocument* document, bool noPreview);
    ~CPrintToScript() override;

    // Makes the folder and a file of a name not yet taken, with its header.
    bool Prepare(const QString& jobTitle) override;
    bool WritesIntoOutputFolder() const override;
    bool OpenOutput(CPrintingDlg* progress) override;
    bool OutputPage(CPrintingDlg* progress, CPage& page, PageCounter* counter, bool countOnly, std::int32_t copies,
                    std::int32_t index) override;
    // Sets the counts of a run that ended well and closes the file; a run that did not, or
    // whose counts cannot be set, loses its file and answers false.
    bool EndJob(bool success) override;

    // The file being written; empty before one is made.
    const QString& GetPath() const { return m_path; }

    // The file's name for the job title and a number from 1 to 9999: "@", the title's file
    // title made fit for a file name, "_" and the number in four digits, then ".zqw".
    static QString FileName(const QString& jobTitle, int number);

    // The preview's size for a page of w × h inches: the page's shape in about 512 KiB of
    // 24-bit pixels, and at least one pixel each way for a page too small to measure so.
    static QSize PreviewSize(float w, float h);

    // How many names a run tries before it gives up on a folder where each is taken.
    static constexpr int kNameTries = 9999;

protected:
    // Writes the page and envelope counts into the file; false, once the failure is shown
    // and recorded, when they cannot be written.
    virtual bool PatchCounts();

private:
    bool MakeFile(const QString& folder);
    bool CreateRoot(const QString& folder);
    void WriteHeader(IStorage* images);
    // Raises ComError or Archive::Exception for a part that cannot be written; false for a
    // page that has nothing to print.
    bool WritePage(CPage& page, std::int32_t copies);
    void ReleaseFile();
    // Deletes the file of a run that failed.
    void RemoveFile();

    bool m_noPreview;
    QString m_path;
    ComPtr<IStorage> m_root;
    ComPtr<IStream> m_header;
    ComPtr<IDesignPageStore> m_store;
    ComPtr<IStorage> m_bitmaps;
    ComPtr<IStream> m_cutterStream;
    std::int32_t m_pageCount = 0;
    std::uint32_t m_pageCountPos = 0;
    std::int32_t m_envelopeCount = 0;
    std::uint32_t m_envelopeCountPos = 0;
};
