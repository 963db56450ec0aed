#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>

class QPaintDevice;
class QWidget;

// The profiles installed in the colour folders whose data colour space is the one given (an
// ICC signature, 0 for any), by their file names, the user's folder first. A name is listed
// once: the first folder holding it is the one it resolves to.
QStringList EnumColorProfileNames(std::uint32_t dataColorSpace);

// One step of listing the profiles a device names: the name joins the list; 1 asks for the
// next.
int AddIcmProfileName(const QString& name, QStringList& names);

// The profile file of the device's colours. No device here carries a profile of its own, so
// each answers the program's sRGB profile, as the screen is taken to be sRGB. False, with the
// path empty, when that profile is in no colour folder.
bool GetDeviceColorProfile(const QPaintDevice& device, QString& path);

// Lets the user pick a profile file, starting in the user's colour folder unless the path is
// already a full one. True with the chosen file's path put in path; false, path unchanged,
// when the user cancels.
bool BrowseColorProfile(QString& path, QWidget* parent);
