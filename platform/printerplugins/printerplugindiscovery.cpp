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
#include <QRegularExpression>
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

// The longest display name written for a class, and the longest ProgID the system takes.
constexpr int kMaxNameLength = 255;
constexpr int kMaxProgIdLength = 39;

// A name fit to be shown and stored: not empty, bounded, and on one line without controls.
bool IsDisplayName(const QString& name)
{
    return !name.isEmpty() && name.size() <= kMaxNameLength
           && std::none_of(name.begin(), name.end(), [](QChar c) { return c.category() == QChar::Other_Control; });
}

// A ProgID of the usual form: letters and digits in two or more parts joined by dots, the
// first starting with a letter.
bool IsProgId(const QString& progId)
{
    static const QRegularExpression form(QRegularExpression::anchoredPattern(QStringLiteral("[A-Za-z][A-Za-z0-9]*(\\.[A-Za-z0-9]+)+")));
    return progId.size() <= kMaxProgIdLength && form.match(progId).hasMatch();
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

// The class of the library at path, registered; none when it is no printer plug-in or is
// refused. The metadata is checked first: loading the library runs its code.
std::optional<CLSID> LoadPlugIn(const QString& path)
{
    QPluginLoader loader(path);
    const QJsonObject data = loader.metaData();
    const QJsonObject meta = data.value(QStringLiteral("MetaData")).toObject();
    CLSID clsid{};
    if (FAILED(CLSIDFromString(meta.value(QStringLiteral("ClassId")).toString(), &clsid)) || !InPrinterCategory(meta)) {
        qCDebug(lcPrinterPlugIns).noquote() << path << "is no printer plug-in";
        return std::nullopt;
    }
    if (data.value(QStringLiteral("IID")).toString() != QLatin1String(IPrinterPlugInLibrary_iid)) {
        qCWarning(lcPrinterPlugIns).noquote() << "The printer plug-in" << path << "is not made for this program";
        return std::nullopt;
    }
    const QString name = meta.value(QStringLiteral("Name")).toString();
    const QString progId = meta.value(QStringLiteral("ProgID")).toString();
    if (!IsDisplayName(name) || !IsProgId(progId)) {
        qCWarning(lcPrinterPlugIns).noquote() << "The printer plug-in" << path << "has no valid name or ProgID";
        return std::nullopt;
    }
    // Its factory would take the place of the one the program or another plug-in gave.
    if (HasClassFactory(clsid)) {
        qCWarning(lcPrinterPlugIns).noquote() << "The printer plug-in" << path << "names the class" << ClassIdText(clsid)
                                              << "that another component provides";
        return std::nullopt;
    }
    auto* library = qobject_cast<IPrinterPlugInLibrary*>(loader.instance());
    if (!library) {
        qCWarning(lcPrinterPlugIns).noquote() << "The printer plug-in" << path << "could not be loaded:" << loader.errorString();
        loader.unload();
        return std::nullopt;
    }
    RegisterClassFactory(clsid, library->GetClassFactory());
    RegisterClassDescription(clsid, name, progId);
    return clsid;
}

// A base folder that is not absolute would make the plug-in folder depend on the current
// directory, from which any library could then be loaded.
void AddPlugInFolder(QStringList& folders, const QString& base)
{
    if (QDir::isAbsolutePath(base))
        folders.append(PlugInSubFolder(base));
    else
        qCWarning(lcPrinterPlugIns).noquote() << "No printer plug-ins are looked for under the folder" << base << "that is not absolute";
}

} // namespace

QStringList PrinterPlugInFolders()
{
    QStringList folders;
    AddPlugInFolder(folders, QCoreApplication::applicationDirPath());
    AddPlugInFolder(folders, QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
    return folders;
}

void DiscoverPrinterPlugIns(const QStringList& folders)
{
    Discovered& discovered = TheDiscovered();
    {
        // The classes found before are found again, or no longer there.
        const std::lock_guard<std::mutex> hold(discovered.lock);
        for (const CLSID& clsid : discovered.classes)
            RevokeClassFactory(clsid);
        discovered.classes.clear();
    }
    bool listed = true;
    std::vector<CLSID> classes;
    QStringList loaded;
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
            // A library reached twice, through a folder named twice or a link, is one plug-in.
            const QString path = file.canonicalFilePath();
            if (!QLibrary::isLibrary(file.fileName()) || loaded.contains(path))
                continue;
            loaded.append(path);
            if (const std::optional<CLSID> clsid = LoadPlugIn(path))
                classes.push_back(*clsid);
        }
    }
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
