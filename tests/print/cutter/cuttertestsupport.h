#pragma once

#include "foundation/errors/messagepresenter.h"
#include "platform/registry/temporarysettings.h"
#include "print/cutter/scrcuttersettings.h"

#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// A fresh profile, a fresh folder for the batch files, the cutter settings at their program
// defaults, and every message box answered with OK and kept for the test to read.
class CutterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_profile.isValid());
        ASSERT_TRUE(m_batches.isValid());
        TheScrCutterSettings() = ScrCutterSettings{};
        m_previousPresenter = SetMessagePresenter([this](const UserMessage& message) {
            m_messages << message.text;
            return QMessageBox::Ok;
        });
    }
    void TearDown() override
    {
        SetMessagePresenter(m_previousPresenter);
        TheScrCutterSettings() = ScrCutterSettings{};
    }

    QString BatchFolder() const { return m_batches.path(); }

    TemporarySettingsFolder m_profile;
    QTemporaryDir m_batches;
    QStringList m_messages;

private:
    MessagePresenter m_previousPresenter;
};
