#pragma once

#include "document/backendkinds.h"
#include "document/images/aspectratios.h"
#include "document/thedocumentimpl.h"
#include "foundation/events/eventbus.h"
#include "oleauto/variantvalue.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QString>

#include <memory>
#include <typeinfo>
#include <vector>

// A back end that keeps a job in memory: opening makes it open with the path, closing emits
// the two close signals around the close.
class TestBackEnd : public CTheDocumentImpl {
public:
    using CTheDocumentImpl::CTheDocumentImpl;

    bool NewJob(const QString& path, std::int32_t flags, const NewJobParameters& parameters,
                bool copyDesigns) override;
    bool OpenJob(const QString& path, std::int32_t flags) override;
    bool ReopenJob(std::int32_t flags) override;
    bool CloseJob() override;
    bool SaveModified() override { return true; }
    bool IsOpen() override { return open; }
    bool IsUntitled() override { return false; }
    bool IsReadOnly() override { return false; }
    bool NeedsNewerSource() override { return false; }
    bool IsBusy() override { return false; }
    bool IsModified() override { return false; }
    QString EnsureJobKey() override { return key; }
    QString NewJobKey() override { return key; }
    QString GetJobKey() override { return key; }
    std::string GetJobGlobalId() override { return {}; }
    QString GetPathName() override { return open ? path : QString(); }
    QString GetJobTitle() override { return open ? title : QString(); }
    QString GetJobFileName() override { return open ? title + QStringLiteral(".qzh") : QString(); }
    bool HasIndexedImages(std::int32_t imageSet) override { return imageSet == -2 && indexedImages; }
    HeightSettings GetHeightSettings() override { return heights; }
    void SetTemplateFolder(const QString& folder) override { templateFolder = folder; }
    QString GetTemplateFolder() override { return templateFolder; }
    CDesigns* GetDesigns() override { return nullptr; }
    const AspectRatioSet& GetAspectRatios(std::int32_t) override { return aspectRatios; }
    void SetAspectRatios(std::int32_t imageType, const AspectRatioSet& set) override
    {
        aspectRatiosType = imageType;
        aspectRatios = set;
    }
    bool EditAspectRatios(QWidget*, bool& solidLines) override
    {
        solidLines = !solidLines;
        return true;
    }
    QDateTime CurrentDateTime() const override { return now; }
    TemplateCopies GetOrderedTemplates(const CObjectRef&, std::int32_t) override { return {}; }
    OptionCopies GetOrderedProductOptions(const CObjectRef&, std::int32_t) override { return {}; }

    bool open = false;
    QString path;
    QString title;
    QString key;
    bool indexedImages = false;
    HeightSettings heights;
    QString templateFolder;
    QDateTime now;
    AspectRatioSet aspectRatios;
    std::int32_t aspectRatiosType = 0;
};

// The two kinds, told apart by their class.
class TestSqlBackEnd final : public TestBackEnd {
public:
    using TestBackEnd::TestBackEnd;
    bool IsDatabaseJob() override { return true; }
};

class TestJobFileBackEnd : public TestBackEnd {
public:
    using TestBackEnd::TestBackEnd;
};

// Counts the events fired on the sources it is connected to, by class.
class EventRecorder : public EventSink {
public:
    bool OnEvent(EventSource* source, Event& event) override;

    template <class E>
    int Count() const
    {
        int count = 0;
        for (const auto* type : events)
            count += *type == typeid(E) ? 1 : 0;
        return count;
    }

    std::vector<const std::type_info*> events;
};

// Registers the two test back ends as kinds 1 and 2 for the test and remembers every back end
// made through them; the document settings start from their defaults.
class BackEndTest : public ::testing::Test {
protected:
    BackEndTest();
    ~BackEndTest() override;

    // The back end made last: the one a document holds right after it was made or changed.
    TestBackEnd* LastMade() const { return made.empty() ? nullptr : made.back().lock().get(); }

    std::vector<std::weak_ptr<TestBackEnd>> made;
    bool failMaking = false;

private:
    template <class BackEnd>
    BackEndFactory Factory();

    BackEndRegistration m_sql;
    BackEndRegistration m_jobFile;
};

// The texts the date and time fields give for the moment.
QString DateText(const QDateTime& when);
QString TimeText(const QDateTime& when);
// The text of a result that must be one; empty (and a failure) for any other value.
QString Text(const oleauto::Variant& value);
