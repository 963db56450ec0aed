// The chosen printer's record against a real queue: the test script's private CUPS server and
// its queue "Studio".

#include "document/printsettings/printersettings.h"
#include "document/printsettings/printsettings.h"

#include "platform/registry/temporarysettings.h"
#include "printing/devmode.h"
#include "shell/modalrunner.h"
#include "support/categorylog.h"
#include "support/cupstestserver.h"

#include <QDialog>
#include <QPrintDialog>

#include <gtest/gtest.h>

namespace {

using namespace printing;

const QString kSection = QStringLiteral("Print\\Printer");

// Each test gets its own temporary settings folder, so nothing saved by one is loaded by another.
// A fatal failure in SetUp keeps the test body from running, and so from saving when the folder
// could not be made.
class PrinterOnTheTestQueue : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_folder.isValid()); }

    TemporarySettingsFolder m_folder;
};

// The expectation marks the test as failed but does not end it. A missing or unreadable block
// therefore yields a default DevMode, so callers can go on comparing fields without touching an
// empty optional.
DevMode Read(const PrinterSettings& settings)
{
    EXPECT_TRUE(settings.GetDevMode());
    return settings.GetDevMode() ? ReadDevMode(*settings.GetDevMode()).value_or(DevMode()) : DevMode();
}

TEST_F(PrinterOnTheTestQueue, ABlockOfItsDefaultsRoundTripsPaperOrientationAndCopiesThroughTheProfile)
{
    BREVANTO_REQUIRE_CUPS_SERVER(server);
    PrinterSettings chosen(server.queue);
    ASSERT_TRUE(chosen.LoadDefaultDevMode(nullptr));
    DevMode defaults = Read(chosen);
    EXPECT_EQ(defaults.paperSize, 9);
    EXPECT_EQ(defaults.orientation, DMORIENT_PORTRAIT);
    EXPECT_EQ(defaults.copies, 1);

    // Starting from the queue's own defaults keeps the remaining fields as the driver gave them,
    // so the block stays one the queue accepts.
    DevMode changed = defaults;
    changed.paperSize = 1;
    changed.orientation = DMORIENT_LANDSCAPE;
    changed.copies = 2;
    chosen.SetDevMode(WriteDevMode(changed));
    ASSERT_TRUE(chosen.Save(kSection, QString()));

    // The record starts without a queue name. Load must bring back both the name and the block,
    // because the next call asks that queue to read the block again.
    PrinterSettings loaded;
    loaded.Load(kSection, QString());
    EXPECT_EQ(loaded, chosen);
    // As the queue reads it again.
    ASSERT_TRUE(loaded.LoadDefaultDevMode(nullptr));
    const DevMode reread = Read(loaded);
    EXPECT_EQ(reread.paperSize, 1);
    // The test changed the paper size and not the form name, so this name comes from the queue's
    // reading of size 1.
    EXPECT_EQ(reread.formName, QStringLiteral("US Letter"));
    EXPECT_EQ(reread.orientation, DMORIENT_LANDSCAPE);
    EXPECT_EQ(reread.copies, 2);
}

TEST_F(PrinterOnTheTestQueue, ACancelledDriverDialogKeepsTheBlock)
{
    BREVANTO_REQUIRE_CUPS_SERVER(server);
    PrinterSettings chosen(server.queue);
    ASSERT_TRUE(chosen.LoadDefaultDevMode(nullptr));
    const std::optional<QByteArray> before = chosen.GetDevMode();
    bool shown = false;
    // The runner answers the modal dialogs in place of a user, so it must exist before the calls
    // below or they would wait. The flag keeps the result for the last dialog it was given.
    ScopedModalRunner user([&](QDialog& dialog) {
        shown = qobject_cast<QPrintDialog*>(&dialog) != nullptr;
        return int(QDialog::Rejected);
    });
    EXPECT_FALSE(chosen.EditDevMode(nullptr));
    EXPECT_EQ(chosen.DocumentProperties(nullptr, true), PrinterSettings::IDCANCEL);
    EXPECT_TRUE(shown);
    EXPECT_EQ(chosen.GetDevMode(), before);

    // A name without a queue behind it makes the load fail and leaves the record with no block,
    // not with an empty one.
    PrinterSettings none(QStringLiteral("no such queue"));
    EXPECT_FALSE(none.LoadDefaultDevMode(nullptr));
    EXPECT_FALSE(none.GetDevMode());
}

TEST_F(PrinterOnTheTestQueue, AForeignBlockIsRefusedWithALogLineAndTheQueuesDefaultsTaken)
{
    BREVANTO_REQUIRE_CUPS_SERVER(server);
    PrinterSettings fresh(server.queue);
    ASSERT_TRUE(fresh.LoadDefaultDevMode(nullptr));
    // A Windows driver's block: the device name in UTF-16, the spec version at 64.
    QByteArray windows(220, '\0');
    // One byte is enough for the letter: the zero fill supplies the other half of the UTF-16 unit.
    // Bytes 64 and 65 read as 0x0401 in little-endian order.
    windows[0] = 'S';
    windows[64] = 0x01;
    windows[65] = 0x04;
    PrinterSettings chosen(server.queue);
    chosen.SetDevMode(windows);
    // The log is opened after the fresh record has loaded, so what it keeps comes from the refused
    // block. The load still succeeds, and the result must equal the defaults that the fresh record
    // received.
    CategoryLog log("brevanto.printing");
    EXPECT_TRUE(chosen.LoadDefaultDevMode(nullptr));
    EXPECT_EQ(chosen.GetDevMode(), fresh.GetDevMode());
    EXPECT_FALSE(log.Kept().isEmpty());
}

TEST_F(PrinterOnTheTestQueue, TheProfileIsTheChosenOneElseTheQueuesOwn)
{
    BREVANTO_REQUIRE_CUPS_SERVER(server);
    PrinterSettings chosen(server.queue);
    const QString queuesOwn = QStringLiteral("/usr/share/cups/profiles/studio-glossy.icc");
    EXPECT_EQ(chosen.GetProfileName(), queuesOwn);
    // The print settings print with it while the printer is the chosen one.
    CPrintSettings settings;
    settings.SetPrinter(chosen);
    EXPECT_EQ(settings.GetProfileName(), queuesOwn);
    // A chosen profile takes precedence over the queue's own, which is why the fallback is checked
    // first, while none is set.
    chosen.SetProfileName(QStringLiteral("proof.icc"));
    EXPECT_EQ(chosen.GetProfileName(), QStringLiteral("proof.icc"));
    // With no name, or a name that no queue has, there is nothing to fall back on and the profile
    // name is empty.
    EXPECT_TRUE(PrinterSettings().GetProfileName().isEmpty());
    EXPECT_TRUE(PrinterSettings(QStringLiteral("no such queue")).GetProfileName().isEmpty());
}

} // namespace
