#pragma once

#include "document/thedocument.h"
#include "foundation/archive/objectid.h"
#include "foundation/errors/messagepresenter.h"
#include "foundation/events/eventbus.h"
#include "oleauto/variantvalue.h"

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

#include <functional>
#include <ostream>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

// Counts the stores of one object's field, label, tags or name, and fails the one numbered
// failAt (counted from 1) before it is made.
struct StoreCounter {
    void Count()
    {
        if (++stores == failAt)
            throw std::runtime_error("the store failed");
    }
    int stores = 0;
    int failAt = 0;
};

// A back end whose stores that the bulk field operations make pass the counter first.
template <class Base>
class CountingStores : public Base {
public:
    using Base::Base;

    // Each store the operations make, counted before it is passed on.
    void SetSubjectDetailValue(const CObjectID& subject, const CObjectID& field, const oleauto::Variant& value) override
    { Counted([&] { Base::SetSubjectDetailValue(subject, field, value); }); }
    void SetFamilyDetailValue(const CObjectID& family, const CObjectID& field, const oleauto::Variant& value) override
    { Counted([&] { Base::SetFamilyDetailValue(family, field, value); }); }
    void SetFolderDetailValue(const CObjectID& folder, const CObjectID& field, const oleauto::Variant& value) override
    { Counted([&] { Base::SetFolderDetailValue(folder, field, value); }); }
    void SetSubjectLabels(const CObjectID& subject, const QString& label) override
    { Counted([&] { Base::SetSubjectLabels(subject, label); }); }
    void SetFamilyLabel(const CObjectID& family, const QString& label) override
    { Counted([&] { Base::SetFamilyLabel(family, label); }); }
    void SetFolderTags(const CObjectID& folder, const std::set<QString>& tags) override
    { Counted([&] { Base::SetFolderTags(folder, tags); }); }
    void RenameFolder(const CObjectID& folder, const QString& name) override
    { Counted([&] { Base::RenameFolder(folder, name); }); }
    void RenameFamily(const CObjectID& family, const QString& name) override
    { Counted([&] { Base::RenameFamily(family, name); }); }

    StoreCounter counter;

private:
    template <class Store>
    void Counted(Store store)
    {
        counter.Count();
        store();
    }
};

// The job the populate and change-case cases run on, built through the document alone so that
// each back end runs the same table: subject fields Code (text), Number (integer), Name (text)
// and Born (date); folder and family fields Code (text). Records the multiple begin and end
// events ("items{", "}items", "families{", ...) and the texts of the messages shown.
class FieldJob : public EventSink {
public:
    // The document must have an open, empty job; stores counts its back end's stores.
    FieldJob(CTheDocument& document, StoreCounter& stores);
    ~FieldJob() override;

    // Subjects, each with the Code value given (empty: none), in that order.
    std::vector<CObjectID> Subjects(const QStringList& codes);
    // Top-level folders and families without set of those names, each without values.
    std::vector<CObjectID> Folders(const QStringList& names);
    std::vector<CObjectID> Families(const QStringList& names);
    CObjectID SubjectField(const char* name);

    // The text of each object's value of the field of that name.
    QStringList SubjectTexts(const std::vector<CObjectID>& subjects, const char* field);
    QStringList FolderCodes(const std::vector<CObjectID>& folders);
    QStringList FamilyCodes(const std::vector<CObjectID>& families);

    bool OnEvent(EventSource* source, Event& event) override;

    CTheDocument& document;
    StoreCounter& stores;
    std::vector<std::string> events;
    QStringList messages;

private:
    MessagePresenter m_presenter;
};

struct FieldCase {
    const char* name;
    std::function<void(FieldJob&)> check;
};

// The cases every back end runs.
std::vector<FieldCase> FieldCases();

std::string FieldCaseName(const ::testing::TestParamInfo<FieldCase>& info);
void PrintTo(const FieldCase& fieldCase, std::ostream* out);
