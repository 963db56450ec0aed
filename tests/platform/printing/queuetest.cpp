// What the printing layer reads of a real queue: the test script's private CUPS server and its
// queue "Studio" (tests/data/printing/studio.ppd).

#include "printing/devmode.h"
#include "printing/documentproperties.h"
#include "printing/printerqueues.h"
#include "printing/queueprofile.h"
#include "support/categorylog.h"
#include "support/cupstestserver.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSpinBox>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace printing;

TEST(PrinterQueues, TheTestQueueIsListedWithItsMakeAndModel)
{
    // The macro brings `server` into scope, so it stands first in each test that names a queue.
    BREVANTO_REQUIRE_CUPS_SERVER(server);
    const std::vector<PrinterQueue> queues = ListPrinterQueues();
    const auto studio = std::find_if(queues.begin(), queues.end(),
                                     [&](const PrinterQueue& queue) { return queue.name == server.queue; });
    // This has to be fatal: the next line dereferences the iterator, which must not be the end.
    ASSERT_NE(studio, queues.end());
    EXPECT_EQ(studio->driverName, QStringLiteral("Studio Capture Printer 1.0"));
    EXPECT_EQ(GetDriverName(server.queue), studio->driverName);
    EXPECT_TRUE(GetDriverName(QStringLiteral("no such queue")).isEmpty());
    EXPECT_FALSE(IsImageFileDriverName(studio->driverName));
    EXPECT_TRUE(IsImageFileDriverName(GetDriverName(server.pictureQueue)));
}

// Extents are in tenths of a millimetre, width first: A4 is 2100 x 2970, and 8 x 10 inches is 8 *
// 254 = 2032 by 10 * 254 = 2540. Papers with a standard number keep it, 9 for A4 and 1 for Letter,
// while the one without gets the first number of the queue's own range.
TEST(PrinterQueues, PapersTakeTheirStandardNumberOrOneOfTheQueuesOwn)
{
    BREVANTO_REQUIRE_CUPS_SERVER(server);
    const std::vector<PaperSize> papers = GetPaperSizes(server.queue);
    auto find = [&](const char* name) {
        const auto paper = std::find_if(papers.begin(), papers.end(), [&](const PaperSize& p) {
            return p.name.startsWith(QString::fromLatin1(name));
        });
        // A paper that is not found gives a default PaperSize, so the comparisons below fail
        // instead of reading past the end.
        return paper == papers.end() ? PaperSize() : *paper;
    };
    EXPECT_EQ(find("A4").id, 9);
    EXPECT_EQ(find("A4").extent, QSize(2100, 2970));
    EXPECT_EQ(find("US Letter").id, 1);
    EXPECT_EQ(find("US Letter").extent, QSize(2159, 2794));
    ASSERT_EQ(papers.size(), 3u);
    const PaperSize own = find("8 x 10");
    EXPECT_EQ(own.id, kFirstOwnPaperSize);
    EXPECT_EQ(own.extent, QSize(2032, 2540));

    // The range of free sizes is reported apart from the list: 3.5 x 5 inches up to 12 x 20
    // inches.
    const std::optional<CustomPaperRange> custom = GetCustomPaperRange(server.queue);
    ASSERT_TRUE(custom);
    EXPECT_EQ(custom->minimum, QSize(889, 1270));
    EXPECT_EQ(custom->maximum, QSize(3048, 5080));
    EXPECT_TRUE(GetPaperSizes(QStringLiteral("no such queue")).empty());
}

TEST(PrinterQueues, TheQueuesProfileIsTheOneItsDriverNames)
{
    BREVANTO_REQUIRE_CUPS_SERVER(server);
    EXPECT_EQ(GetQueueColorProfile(server.queue), QStringLiteral("/usr/share/cups/profiles/studio-glossy.icc"));
    // An unknown queue gives an empty name, and the log line is what tells that failure from a
    // queue without a profile.
    CategoryLog log("brevanto.printing");
    EXPECT_TRUE(GetQueueColorProfile(QStringLiteral("no such queue")).isEmpty());
    EXPECT_FALSE(log.Kept().isEmpty());
}

// Passed as the dialog runner where no prompt is asked for; being called at all fails the test.
int NoDialog(QDialog&)
{
    ADD_FAILURE() << "a dialog opened without a prompt";
    return QDialog::Rejected;
}

// Unwraps two layers. A missing block fails the test here, but a block that ReadDevMode refuses
// turns into empty settings, which show up only in the caller's comparisons.
DevMode Read(const std::optional<QByteArray>& stored)
{
    EXPECT_TRUE(stored);
    return stored ? ReadDevMode(*stored).value_or(DevMode()) : DevMode();
}

TEST(DocumentProperties, WithoutAPromptTheQueuesDefaultsOrTheStoredSettingsStand)
{
    BREVANTO_REQUIRE_CUPS_SERVER(server);
    const DevMode defaults = Read(DocumentProperties(nullptr, server.queue, std::nullopt, false, &NoDialog));
    EXPECT_EQ(defaults.paperSize, 9);
    EXPECT_EQ(defaults.formName, QStringLiteral("A4"));
    EXPECT_EQ(defaults.orientation, DMORIENT_PORTRAIT);
    EXPECT_EQ(defaults.copies, 1);
    EXPECT_TRUE(defaults.fields & DM_PAPERSIZE);

    // Only the paper's number is changed, not its width and length. They still come back as
    // Letter's 2159 x 2794, so the number decides while DM_PAPERSIZE is set.
    DevMode letter = defaults;
    letter.paperSize = 1;
    letter.orientation = DMORIENT_LANDSCAPE;
    letter.copies = 3;
    letter.driverExtra = QByteArrayLiteral("MediaType=Matte\n");
    const DevMode kept = Read(DocumentProperties(nullptr, server.queue, WriteDevMode(letter), false, &NoDialog));
    EXPECT_EQ(kept.paperSize, 1);
    EXPECT_EQ(kept.paperWidth, 2159);
    EXPECT_EQ(kept.paperLength, 2794);
    EXPECT_EQ(kept.orientation, DMORIENT_LANDSCAPE);
    EXPECT_EQ(kept.copies, 3);
    EXPECT_EQ(kept.driverExtra, letter.driverExtra);

    // A paper of the user's own stands by its extent.
    DevMode custom = defaults;
    // The number 9 stays in paperSize, but without its flag it no longer counts and the extent
    // does. 1270 x 1778 is 5 x 7 inches, which lies inside the queue's custom range of 889 x 1270
    // to 3048 x 5080.
    custom.fields &= ~DM_PAPERSIZE;
    custom.paperWidth = 1270;
    custom.paperLength = 1778;
    const DevMode own = Read(DocumentProperties(nullptr, server.queue, WriteDevMode(custom), false, &NoDialog));
    EXPECT_EQ(own.paperWidth, 1270);
    EXPECT_EQ(own.paperLength, 1778);
}

TEST(DocumentProperties, RefusedSettingsGiveWayToTheQueuesDefaultsWithALogLine)
{
    BREVANTO_REQUIRE_CUPS_SERVER(server);
    const QByteArray defaults = *DocumentProperties(nullptr, server.queue, std::nullopt, false, &NoDialog);
    // A Windows driver's block begins with the device name in UTF-16.
    QByteArray foreign(220, '\0');
    // With the zero byte after it this reads as version 83, so the block is refused at its start;
    // the chopped defaults further down are refused for their length. Both calls must give exactly
    // the bytes that a call without stored settings gives.
    foreign[0] = 'S';
    CategoryLog log("brevanto.printing");
    EXPECT_EQ(DocumentProperties(nullptr, server.queue, foreign, false, &NoDialog), defaults);
    EXPECT_EQ(DocumentProperties(nullptr, server.queue, defaults.chopped(1), false, &NoDialog), defaults);
    EXPECT_GE(log.Kept().size(), 2);
}

TEST(DocumentProperties, ThePrintDialogChangesTheSettingsOrCancelsThem)
{
    BREVANTO_REQUIRE_CUPS_SERVER(server);
    const QString title = server.queue + QStringLiteral(" Properties");
    auto answer = [&title](int copies, int result) {
        return [copies, result, &title](QDialog& dialog) {
            EXPECT_TRUE(qobject_cast<QPrintDialog*>(&dialog));
            // The queue's properties: nothing is printed from here.
            EXPECT_EQ(dialog.windowTitle(), title);
            const QDialogButtonBox* buttons = dialog.findChild<QDialogButtonBox*>();
            EXPECT_TRUE(buttons && buttons->button(QDialogButtonBox::Ok)
                        && buttons->button(QDialogButtonBox::Ok)->text() == QStringLiteral("OK"));
            EXPECT_TRUE(buttons && buttons->button(QDialogButtonBox::Cancel));
            // The ampersand marks a button's shortcut key and can stand inside the word, as in
            // "P&rint", so it is taken out before the search. text() returns a copy, and the
            // button keeps its label.
            for (const QPushButton* button : dialog.findChildren<QPushButton*>())
                EXPECT_FALSE(button->text().remove(u'&').contains(QStringLiteral("Print"))) << button->text().toStdString();
            // Only the queue whose settings these are.
            const QComboBox* queues = dialog.findChild<QComboBox*>(QStringLiteral("printers"));
            EXPECT_TRUE(queues && !queues->isEnabled());
            // The user sets the copies in the dialog, which hands them to the printer on OK.
            const QList<QSpinBox*> spins = dialog.findChildren<QSpinBox*>(QStringLiteral("copies"));
            EXPECT_EQ(spins.size(), 1);
            if (!spins.isEmpty())
                spins.front()->setValue(copies);
            // Returning Accepted alone would not run the dialog's accept().
            if (result == QDialog::Accepted)
                dialog.accept();
            return result;
        };
    };
    // Four copies differ from the queue's default of one, so the number can only have come through
    // the dialog. On Rejected the same number is entered, yet no settings come back, and an
    // unknown queue gives none either.
    EXPECT_EQ(Read(DocumentProperties(nullptr, server.queue, std::nullopt, true, answer(4, QDialog::Accepted))).copies, 4);
    EXPECT_FALSE(DocumentProperties(nullptr, server.queue, std::nullopt, true, answer(4, QDialog::Rejected)));
    EXPECT_FALSE(DocumentProperties(nullptr, QStringLiteral("no such queue"), std::nullopt, true, answer(4, QDialog::Accepted)));
}

} // namespace
