#include "detailsdialogstestsupport.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <utility>

namespace detailstest {

MessageCapture::MessageCapture()
    : m_previous(SetMessagePresenter([this](const UserMessage& message) {
        m_texts.push_back(message.text);
        return QMessageBox::Ok;
    }))
{
}

MessageCapture::~MessageCapture()
{
    SetMessagePresenter(m_previous);
}

void OnNextModal(std::function<void(QWidget& dialog)> step)
{
    QTimer::singleShot(0, [step = std::move(step)] {
        if (QWidget* dialog = QApplication::activeModalWidget())
            step(*dialog);
    });
}

DetailFieldDef Field(std::int32_t scope, const QString& id, const QString& name, std::uint32_t type,
                     std::uint32_t special)
{
    DetailFieldDef definition;
    definition.Scope = scope;
    definition.Id = CObjectID(id);
    definition.Name = name;
    definition.Type = type;
    definition.Special = special;
    return definition;
}

DetailFields Fields(std::initializer_list<DetailFieldDef> definitions)
{
    DetailFields fields;
    for (const DetailFieldDef& definition : definitions)
        fields.Add(definition);
    return fields;
}

DetailTagCodes TagCodesWithName(const QString& name)
{
    DetailTagCodes codes;
    codes.Entries[kTagCodeName].Text = name;
    codes.Entries[kTagCodeSorting].Text = QStringLiteral("@sort");
    return codes;
}

DetailFieldSet SampleSet()
{
    DetailFieldSet set;
    set.ItemFields = Fields({Field(DetailScopeCommon, QStringLiteral("c1"), QStringLiteral("First"), DetailFieldText,
                                   DetailSpecialFirstName),
                             Field(DetailScopeJob, QStringLiteral("g1"), QStringLiteral("Grade"), DetailFieldInteger),
                             Field(DetailScopeJob, QStringLiteral("t1"), QStringLiteral("Teacher"), DetailFieldReal)});
    set.FamilyFields = Fields({Field(DetailScopeJob, QStringLiteral("f1"), QStringLiteral("Phone"))});
    set.FolderFields = Fields({Field(DetailScopeJob, QStringLiteral("d1"), QStringLiteral("Room"))});
    set.JobFields = Fields({Field(DetailScopeJob, QStringLiteral("j1"), QStringLiteral("School"))});
    set.ImageFields = Fields({Field(DetailScopeJob, QStringLiteral("i1"), QStringLiteral("Pose"))});
    set.ItemTagCodes = TagCodesWithName(QStringLiteral("@First @Grade"));
    set.FamilyTagCodes = TagCodesWithName(QStringLiteral("@Phone"));
    set.FolderTagCodes = TagCodesWithName(QStringLiteral("@Room"));
    set.ImageTagCodes = TagCodesWithName(QStringLiteral("@Pose"));
    return set;
}

bool SameSet(const DetailFieldSet& a, const DetailFieldSet& b)
{
    return a.JobFields == b.JobFields && a.FolderFields == b.FolderFields && a.ItemFields == b.ItemFields &&
           a.FamilyFields == b.FamilyFields && a.ImageFields == b.ImageFields && a.FolderTagCodes == b.FolderTagCodes &&
           a.ItemTagCodes == b.ItemTagCodes && a.FamilyTagCodes == b.FamilyTagCodes &&
           a.ImageTagCodes == b.ImageTagCodes;
}

} // namespace detailstest
