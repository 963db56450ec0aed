#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

// Describes the numbered files the import from disk lists: the folder, the text before the
// number, whether the names carry a number (its width), the text after it and the extension,
// and the range of numbers taken; a live example name shows the mask. OK stores all of it in
// the disk import settings.
class CImagesFromDiskMaskedDlg : public QDialog {
    Q_OBJECT

public:
    static constexpr int IDD = 625;
    static constexpr int IDC_EXAMPLE = 1701;
    static constexpr int IDC_PREFIX = 1704;
    static constexpr int IDC_WIDTH = 1705;
    static constexpr int IDC_POSTFIX = 1706;
    static constexpr int IDC_EXTENSION = 1707;
    static constexpr int IDC_PATH = 1804;
    static constexpr int IDC_BROWSE = 1805;
    static constexpr int IDC_FROM = 1806;
    static constexpr int IDC_TO = 1807;

    explicit CImagesFromDiskMaskedDlg(QWidget* parent);

    int DoModal();

    // The example name for the mask: with a width, the prefix, 3 written with at least that
    // many digits, the postfix, "." and the extension; without one "<xxx>" in the number's
    // place.
    static QString ExampleName(const QString& prefix, int width, const QString& postfix, const QString& extension);

    QLineEdit* PathEdit() const { return m_path; }
    QLineEdit* PrefixEdit() const { return m_prefix; }
    QLineEdit* WidthEdit() const { return m_width; }
    QLineEdit* PostfixEdit() const { return m_postfix; }
    QLineEdit* ExtensionEdit() const { return m_extension; }
    QLineEdit* FromEdit() const { return m_from; }
    QLineEdit* ToEdit() const { return m_to; }
    QLabel* Example() const { return m_example; }
    QPushButton* OkButton() const { return m_ok; }

    // A "to" below the "from" (both given) beeps and sends the user to it; otherwise the
    // fields are stored and the dialog closes.
    void accept() override;

private:
    void UpdateExample();
    void OnBrowse();

    QLineEdit* m_path;
    QPushButton* m_browse;
    QLineEdit* m_prefix;
    QLineEdit* m_width;
    QLineEdit* m_postfix;
    QLineEdit* m_extension;
    QLabel* m_example;
    QLineEdit* m_from;
    QLineEdit* m_to;
    QPushButton* m_ok = nullptr;
};
