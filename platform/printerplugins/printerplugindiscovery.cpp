#include "printerplugins/printerplugindiscovery.h"

#include "com/classidtext.h"
#include "printerplugins/printerpluginlibrary.h"
#include "printerplugins/printerpluginslog.h"
#include "registry/regkey.h"
#include "win/win32error.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QLibrary>
#include <QPluginLoader>
#include <QStandardPaths>

#include <algorithm>
#include <mutex>

namespace {

struct Discovered {
    std::mutex lock;
    bool listed = true;
    std::vector<CLSID> classes;
};

Discovered& TheDiscovered()
{
    static Discovered discovered;
    return discovered;
}

QString PlugInSubFolder(const QString& base)
{
    return QDir(base).filePath(QStringLiteral("plugins/printer"));
}

bool InPrinterCategory(const QJsonObject& meta)
{
    const QJsonArray categories = meta.value(QStringLiteral("Categories")).toArray();
    return std::any_of(categories.begin(), categories.end(), [](const QJsonValue& category) {
        CLSID id{};
        return SUCCEEDED(CLSIDFromString(category.toString(), &id)) && id == PrinterPlugInCategory;
    });
}

// Describes the class where ComClassInfo looks for it.
void RegisterClassDescription(const CLSID& clsid, const QString& name, const QString& progId)
{
    const QString key = QStringLiteral("CLSID\\") + ClassIdText(clsid);
    RegKey classKey;
    RegKey progIdKey;
    if (classKey.Create(HKEY_CLASSES_ROOT, key) != ERROR_SUCCESS || classKey.SetString(QString(), name) != ERROR_SUCCESS
        || progIdKey.Create(classKey, QStringLiteral("ProgID")) != ERROR_SUCCESS
        || progIdKey.SetString(QString(), progId) != ERROR_SUCCESS)
        qCWarning(lcPrinterPlugIns).noquote() << "The printer plug-in class" << key << "could not be described";
}

// The class of the library at path, registered; none when it is no printer plug-in.
std::optional<CLSID> LoadPlugIn(const QString& path)
{
    QPluginLoader loader(path);
    const QJsonObject meta = loader.metaData().value(QStringLiteral("MetaData")).toObject();
    CLSID clsid{};
    if (FAILED(CLSIDFromString(meta.value(QStringLiteral("ClassId")).toString(), &clsid)) || !InPrinterCategory(meta)) {
        qCDebug(lcPrinterPlugIns).noquote() << path << "is no printer plug-in";
        return std::nullopt;
    }
    auto* library = qobject_cast<IPrinterPlugInLibrary*>(loader.instance());
    if (!library) {
        qCWarning(lcPrinterPlugIns).noquote() << "The printer plug-in" << path << "could not be loaded:" << loader.errorString();
        return std::nullopt;
    }
    RegisterClassFactory(clsid, library->GetClassFactory());
    RegisterClassDescription(clsid, meta.value(QStringLiteral("Name")).toString(), meta.value(QStringLiteral("ProgID")).toString());
    return clsid;
}

} // namespace

QStringList PrinterPlugInFolders()
{
    return {PlugInSubFolder(QCoreApplication::applicationDirPath()),
            PlugInSubFolder(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))};
}

void DiscoverPrinterPlugIns(const QStringList& folders)
{
    bool listed = true;
    std::vector<CLSID> classes;
    for (const QString& folder : folders) {
        const QFileInfo place(folder);
        if (!place.exists())
            continue;
        const QDir dir(folder);
        if (!place.isDir() || !place.isReadable()) {
            qCWarning(lcPrinterPlugIns).noquote() << "The printer plug-in folder" << folder << "cannot be listed";
            listed = false;
            continue;
        }
        for (const QFileInfo& file : dir.entryInfoList(QDir::Files, QDir::Name)) {
            if (!QLibrary::isLibrary(file.fileName()))
                continue;
            const std::optional<CLSID> clsid = LoadPlugIn(file.absoluteFilePath());
            if (clsid && std::find(classes.begin(), classes.end(), *clsid) == classes.end())
                classes.push_back(*clsid);
        }
    }
    Discovered& discovered = TheDiscovered();
    const std::lock_guard<std::mutex> hold(discovered.lock);
    discovered.listed = listed;
    discovered.classes = std::move(classes);
}

std::optional<std::vector<CLSID>> EnumPrinterPlugInClasses()
{
    Discovered& discovered = TheDiscovered();
    const std::lock_guard<std::mutex> hold(discovered.lock);
    if (!discovered.listed)
        return std::nullopt;
    return discovered.classes;
}
