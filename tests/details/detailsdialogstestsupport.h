#pragma once

#include "document/detailfieldset.h"
#include "foundation/errors/messagepresenter.h"

#include <QString>

#include <functional>
#include <vector>

class QWidget;

namespace detailstest {

// Keeps the texts of the messages shown while it lives and answers each with OK.
class MessageCapture {
public:
    MessageCapture();
    ~MessageCapture();
    MessageCapture(const MessageCapture&) = delete;
    MessageCapture& operator=(const MessageCapture&) = delete;

    const std::vector<QString>& Texts() const { return m_texts; }

private:
    std::vector<QString> m_texts;
    MessagePresenter m_previous;
};

// Runs the step on the modal dialog once the event loop of the next exec is running.
void OnNextModal(std::function<void(QWidget& dialog)> step);

DetailFieldDef Field(std::int32_t scope, const QString& id, const QString& name, std::uint32_t type = 0,
                     std::uint32_t special = 0);
DetailFields Fields(std::initializer_list<DetailFieldDef> definitions);
DetailTagCodes TagCodesWithName(const QString& name);

// A set with a common and two job fields of subjects ("First", "Grade", "Teacher", the last of
// a type the pick list does not offer) and one field, with tags, on every other level.
DetailFieldSet SampleSet();

// Whether every list and record of the two sets is equal.
bool SameSet(const DetailFieldSet& a, const DetailFieldSet& b);

} // namespace detailstest
