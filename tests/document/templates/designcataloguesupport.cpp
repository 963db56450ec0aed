/*
 * Writes template files through the normal save, sets their modification times and counts the
 * change announcements that follow. The counter installs itself as the application's event source
 * and connects to itself as a sink, so events fired at that source reach OnEvent. The folder
 * watchers start after that and stop first on destruction, so they run while the counter is in
 * place; the previous source comes back last.
 */
#include "document/templates/designcataloguesupport.h"

#include "document/templates/designcatalogues.h"
#include "document/templates/designevents.h"
#include "document/templates/designkinds.h"
#include "foundation/events/applicationevents.h"
#include "platform/designengine/designenginetestsupport.h"

#include <QFile>

#include <gtest/gtest.h>

#include <memory>
#include <utility>

void SaveDesignFile(const QString& path, const QString& description, const QString& key, int kind)
{
    designenginetest::RegisterEngines();
    const std::unique_ptr<CDesignTemplate> design = CreateDesignTemplate(kind);
    // A failed ASSERT leaves just this helper; the calling test is marked as failed but runs on.
    ASSERT_TRUE(design);
    design->New();
    design->m_description = description;
    design->m_key = key;
    ASSERT_TRUE(design->SaveTo(DesignSource::File(path))) << path.toStdString();
}

void SetLastWrite(const QString& path, const QDateTime& time)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite)) << path.toStdString();
    ASSERT_TRUE(file.setFileTime(time, QFileDevice::FileModificationTime));
}

DesignsChangeCounter::DesignsChangeCounter(bool monitorFolders)
    : m_previous(GetApplicationEventSource())
{
    SetApplicationEventSource(this);
    Connect(this);
    StartDesignFolderWatchers(monitorFolders);
}

DesignsChangeCounter::~DesignsChangeCounter()
{
    StopDesignFolderWatchers();
    Disconnect(this);
    SetApplicationEventSource(m_previous);
}

bool DesignsChangeCounter::OnEvent(EventSource*, Event& event)
{
    if (dynamic_cast<DesignsChange*>(&event))
        ++m_count;
    return false;
}

int DesignsChangeCounter::Take()
{
    return std::exchange(m_count, 0);
}
