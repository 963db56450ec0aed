#pragma once

#include "platform/registry/temporarysettings.h"

#include <QString>

#include <gtest/gtest.h>

// A fresh profile with the print settings loaded from it, colour management on or off, and the
// test printer plug-in found as the program finds plug-ins at start.
class PrintSetupFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    TemporarySettingsFolder m_settings;
    bool m_colorManagementBefore = false;
};

// The folder the test printer plug-in is built in.
QString TestPrinterPlugInFolder();
