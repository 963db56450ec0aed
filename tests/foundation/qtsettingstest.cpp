/*
 * Checks that the Qt settings are kept in an INI file inside the registry's settings folder, and
 * that the key helpers put a widget's name behind the right group. Values are written through
 * OpenQtSettings, then read from the file and through a second opening.
 */
#include "foundation/files/qtsettings.h"

#include "platform/registry/temporarysettings.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace {

TEST(QtSettings, LiveInTheSettingsFolderBesideTheRegistry)
{
    const TemporarySettingsFolder folder;
    ASSERT_TRUE(folder.isValid());
    {
        // The block ends this settings object before the file is read, since QSettings may hold
        // changes back until it is destroyed.
        const auto settings = OpenQtSettings();
        settings->setValue(kPrintPageCacheSizeKey.toString(), 42);
        settings->setValue(GroupNamesFacesKey(QStringLiteral("Splitter")), QByteArray("state"));
    }
    const QString file = QDir(registry::SettingsFolder()).filePath(QStringLiteral("Brevanto.ini"));
    EXPECT_TRUE(QFileInfo(file).absoluteFilePath().startsWith(QDir(folder.path()).absolutePath()));

    const QSettings stored(file, QSettings::IniFormat);
    EXPECT_EQ(stored.value(QStringLiteral("Print/PageCacheSize")).toInt(), 42);
    EXPECT_EQ(stored.value(QStringLiteral("GroupNamesFaces/Splitter")).toByteArray(), QByteArray("state"));
    EXPECT_EQ(OpenQtSettings()->value(QStringLiteral("Print/PageCacheSize")).toInt(), 42);
}

TEST(QtSettings, KeysOfTheGroupNamesWidgets)
{
    EXPECT_EQ(GroupNamesFacesKey(QStringLiteral("Splitter")), QStringLiteral("GroupNamesFaces/Splitter"));
    EXPECT_EQ(GroupNamesRowNamesKey(QStringLiteral("Naming")), QStringLiteral("GroupNamesRowNames/Naming"));
    // A name that looks like a QString::arg placeholder must come through unchanged.
    EXPECT_EQ(GroupNamesRowNamesKey(QStringLiteral("%1")), QStringLiteral("GroupNamesRowNames/%1"));
}

} // namespace
