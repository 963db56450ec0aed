#pragma once

#include "groupnames/rownames/rownamesoptions.h"

#include <QDialog>

#include <cstdint>

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QLineEdit;

// "Row Names Setup": edits a copy of the row-naming options. The flags choose the optional
// fields: ShowOn the on switch, ShowDelimiter the delimiter, ShowPrependAppend the texts put
// before and after each name. Hidden fields keep the values they were filled with.
class RowNamesDlg : public QDialog {
    Q_OBJECT

public:
    static constexpr std::int32_t ShowOn = 1;
    static constexpr std::int32_t ShowDelimiter = 2;
    static constexpr std::int32_t ShowPrependAppend = 4;

    RowNamesDlg(QWidget* parent, const RowNamesOptions& options, std::int32_t flags);
    ~RowNamesDlg() override;

    // Modal over the parent, which stays disabled meanwhile; true on OK, when options() holds
    // what the controls show. Cancel leaves the copy as it was.
    bool runModal();
    RowNamesOptions options() const;

private:
    void fill();
    void readBack();

    RowNamesOptions m_options;
    QCheckBox* m_enabled;
    QButtonGroup* m_naming;
    QButtonGroup* m_order;
    QCheckBox* m_backNameOn;
    QLineEdit* m_backName;
    QCheckBox* m_frontNameOn;
    QLineEdit* m_frontName;
    QCheckBox* m_override1On;
    QLineEdit* m_override1Single;
    QCheckBox* m_override3On;
    QLineEdit* m_override3Middle;
    QLineEdit* m_replaceRow;
    QLineEdit* m_delimiter;
    QLineEdit* m_prepend;
    QLineEdit* m_append;
};
