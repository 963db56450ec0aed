/*
 * Loads texts into CsvModel and compares the headers and cells it then shows, as well as the order
 * in which it announces structural changes. Small helpers run a string through a short-lived
 * stream and read the model back through its public interface, so that whole tables can be
 * compared at once. In several tests a QAbstractItemModelTester watches the model and reports
 * broken model rules as warnings, which a WarningLog collects and the test expects to be absent.
 * Other tests cover the detected characters, the stream position, a null stream and randomly
 * damaged texts.
 */
#include "shell/csvmodel.h"

#include "shell/qstringprinter.h"
#include "shell/warninglog.h"

#include <QAbstractItemModelTester>
#include <QBuffer>
#include <QTextCodec>
#include <QTextStream>

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

using Rows = std::vector<QStringList>;

QStringList HeaderTexts(const CsvModel& model)
{
    QStringList texts;
    for (int column = 0; column < model.columnCount(); ++column)
        texts << model.headerData(column, Qt::Horizontal).toString();
    return texts;
}

// Every row as the model shows it: one text per announced column.
Rows Cells(const CsvModel& model)
{
    Rows rows;
    for (int row = 0; row < model.rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < model.columnCount(); ++column)
            cells << model.data(model.index(row, column)).toString();
        rows.push_back(cells);
    }
    return rows;
}

// The stream and its string are gone when this returns, so whatever the tests read afterwards must
// have been taken over by the model during setStream.
bool Load(CsvModel& model, const QString& text)
{
    QString copy = text;
    QTextStream stream(&copy);
    return model.setStream(&stream);
}

// Records the model's structural notifications in order.
class NotificationLog {
public:
    // The handlers capture this, so the log has to stay in place and alive whenever the model
    // emits one of these signals. Only changes made after construction are recorded, which lets a
    // test load a first text unnoticed.
    explicit NotificationLog(CsvModel& model)
    {
        QObject::connect(&model, &QAbstractItemModel::rowsAboutToBeRemoved,
                         [this](const QModelIndex&, int first, int last) { add("remove rows", first, last); });
        QObject::connect(&model, &QAbstractItemModel::columnsAboutToBeRemoved,
                         [this](const QModelIndex&, int first, int last) { add("remove columns", first, last); });
        QObject::connect(&model, &QAbstractItemModel::columnsAboutToBeInserted,
                         [this](const QModelIndex&, int first, int last) { add("insert columns", first, last); });
        QObject::connect(&model, &QAbstractItemModel::rowsAboutToBeInserted,
                         [this](const QModelIndex&, int first, int last) { add("insert rows", first, last); });
        // A model that replaced its content by a reset would leave "reset" in the log and so fail
        // a comparison that expects separate removals and insertions.
        QObject::connect(&model, &QAbstractItemModel::modelAboutToBeReset, [this] { entries.push_back("reset"); });
    }
    std::vector<std::string> entries;

private:
    // Both ends are inclusive, as in Qt's signals: removing two rows from the top gives "remove
    // rows 0-1".
    void add(const char* what, int first, int last)
    {
        entries.push_back(std::string(what) + " " + std::to_string(first) + "-" + std::to_string(last));
    }
};

struct LoadCase {
    std::string name;
    QString text;
    QStringList headers;
    Rows rows;
};

void PrintTo(const LoadCase& c, std::ostream* os)
{
    *os << c.name;
}

class CsvModelLoad : public ::testing::TestWithParam<LoadCase> {};

TEST_P(CsvModelLoad, ShowsHeadersAndRows)
{
    // The log comes before the tester so that it is already there for the first warning the tester
    // may raise.
    WarningLog warnings;
    CsvModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Warning);
    EXPECT_TRUE(Load(model, GetParam().text));
    EXPECT_EQ(HeaderTexts(model), GetParam().headers);
    EXPECT_EQ(Cells(model), GetParam().rows);
    EXPECT_TRUE(warnings.messages().isEmpty()) << warnings.text();
}

// Ten data rows under a header of two names; only the last row, Jon, has a third field. It shows
// whether a single wide row can widen the table.
QString WithOneWideRow()
{
    return "name,age\nAnn,31\nBob,45\nCid,27\nDee,52\nEve,38\nFay,41\nGus,29\nHal,60\nIvy,33\nJon,44,extra";
}

// Without a header row the columns are named "Field 1", "Field 2" and so on, and the first line
// stays data. Rows shorter than the widest one are filled with empty cells: "4" under three
// columns shows as "4", "", "". A single line is taken as header and leaves no rows.
INSTANTIATE_TEST_SUITE_P(
    Texts, CsvModelLoad,
    ::testing::Values(
        LoadCase{"HeaderRow", "name,age\nAnn,31\nBob,45", {"name", "age"}, {{"Ann", "31"}, {"Bob", "45"}}},
        LoadCase{"NumbersOnly", "1,2\n3,4", {"Field 1", "Field 2"}, {{"1", "2"}, {"3", "4"}}},
        LoadCase{"SingleLineIsAHeader", "a,b", {"a", "b"}, {}},
        LoadCase{"NoDelimiterFound", "abc\ndef", {"Field 1"}, {{"abc"}, {"def"}}},
        LoadCase{"ShortRowsLeaveEmptyCells", "1,2,3\n4\n5,6", {"Field 1", "Field 2", "Field 3"},
                 {{"1", "2", "3"}, {"4", "", ""}, {"5", "6", ""}}},
        LoadCase{"WideDataRowKeepsTheHeader", WithOneWideRow(), {"name", "age"},
                 {{"Ann", "31"}, {"Bob", "45"}, {"Cid", "27"}, {"Dee", "52"}, {"Eve", "38"},
                  {"Fay", "41"}, {"Gus", "29"}, {"Hal", "60"}, {"Ivy", "33"}, {"Jon", "44"}}},
        LoadCase{"QuotedFields", "\"Name\",\"City\"\n\"Ann\",\"Oslo, Norway\"\n\"Bob\",\"Rome\"",
                 {"Name", "City"}, {{"Ann", "Oslo, Norway"}, {"Bob", "Rome"}}},
        LoadCase{"EmptyText", "", {}, {}}),
    [](const ::testing::TestParamInfo<LoadCase>& info) { return info.param.name; });

// A new model has nothing to remove and an empty text gives nothing to insert, so not even an
// empty change may be announced.
TEST(CsvModel, EmptyStreamAnnouncesNothing)
{
    CsvModel model;
    NotificationLog log(model);
    EXPECT_TRUE(Load(model, ""));
    EXPECT_TRUE(log.entries.empty());
    EXPECT_TRUE(model.delimiter().isNull());
    EXPECT_TRUE(model.quotechar().isNull());
}

TEST(CsvModel, ReloadRemovesRowsThenColumnsAndInsertsColumnsThenRows)
{
    WarningLog warnings;
    CsvModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Warning);
    Load(model, "1,2,3\n4,5,6");
    // Attached after the first load, so only the replacement is logged. The first text is all
    // numbers and therefore gives two data rows and three columns to remove; the second has a
    // header, which leaves three data rows in two columns to insert.
    NotificationLog log(model);
    Load(model, "name,age\nAnn,31\nBob,45\nCid,27");
    EXPECT_EQ(log.entries, (std::vector<std::string>{"remove rows 0-1", "remove columns 0-2",
                                                     "insert columns 0-1", "insert rows 0-2"}));
    EXPECT_TRUE(warnings.messages().isEmpty()) << warnings.text();
}

TEST(CsvModel, CellsBeyondTheHeaderAreKeptButNotShown)
{
    CsvModel model;
    Load(model, WithOneWideRow());
    EXPECT_EQ(model.columnCount(), 2);
    // Row 9 is the wide one, but its third field would be column 2 and the header ends at column
    // 1, so the model gives no valid index for it.
    EXPECT_FALSE(model.index(9, 2).isValid());
}

TEST(CsvModel, DetectionReplacesCharactersSetBefore)
{
    CsvModel model;
    EXPECT_TRUE(model.setDelimiter(';'));
    EXPECT_TRUE(model.setQuotechar('\''));
    EXPECT_EQ(model.property("delimiter").value<QChar>(), QChar(';'));
    EXPECT_EQ(model.property("quotechar").value<QChar>(), QChar('\''));

    // The text uses other characters than the ones just set, so the checks below can pass only if
    // loading overwrites both.
    Load(model, "\"a\",\"b\"\n\"c\",\"d\"");
    EXPECT_EQ(model.delimiter(), QChar(','));
    EXPECT_EQ(model.quotechar(), QChar('"'));
    // For a declared property setProperty returns true; a mere dynamic property would make it
    // return false, so this also proves that the delimiter is a real, writable property.
    EXPECT_TRUE(model.setProperty("delimiter", QVariant::fromValue(QChar('\t'))));
    EXPECT_EQ(model.delimiter(), QChar('\t'));
}

TEST(CsvModel, ReadsFromTheStreamPositionAndLeavesItThere)
{
    // The skipped line contains a letter of two bytes in UTF-8, so a position counted in
    // characters would differ from the byte offset in the buffer.
    const QByteArray utf8 = "caf\xC3\xA9;line;to;skip\nNamn,\xC3\x85lder\nZo\xC3\xAB,31\n\xC3\x85sa,45";
    QByteArray bytes = utf8;
    QBuffer buffer(&bytes);
    ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
    QTextStream stream(&buffer);
    // Must come before the first read, or the line would be decoded with the codec of the locale.
    stream.setCodec(QTextCodec::codecForName("UTF-8"));
    stream.readLine();
    const qint64 position = stream.pos();

    CsvModel model;
    EXPECT_TRUE(model.setStream(&stream));
    EXPECT_EQ(stream.pos(), position);
    EXPECT_EQ(HeaderTexts(model), (QStringList{"Namn", QString::fromUtf8("\xC3\x85lder")}));
    EXPECT_EQ(Cells(model), (Rows{{QString::fromUtf8("Zo\xC3\xAB"), "31"},
                                  {QString::fromUtf8("\xC3\x85sa"), "45"}}));
}

TEST(CsvModel, NullStreamEmptiesTheModel)
{
    CsvModel model;
    Load(model, "1,2\n3,4");
    // A null stream counts as success and clears rows and columns, rather than leaving the former
    // table in place.
    EXPECT_TRUE(model.setStream(nullptr));
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(model.columnCount(), 0);
}

// Damaged and cut texts of every shape must load into a consistent model, never crash.
TEST(CsvModel, SurvivesMutatedAndTruncatedTexts)
{
    const std::vector<QString> originals = {
        "name,age\nAnn,31\nBob,45", "\"a\",\"b, c\"\n\"say \"\"hi\"\"\",x", "'x';'y'\n1;2\n\n3;4",
        "a\tb\tc\n1\t\"2\n3\"\t4"};
    const QString alphabet = ",;\t :\"'\n\r ab1.\\|";
    // The fixed seed repeats the same edits on each run, so the round number printed on failure is
    // enough to find the text again.
    std::mt19937 generator(4711);
    WarningLog warnings;
    // One model serves all rounds, so each load after the first also has to replace whatever the
    // previous damaged text left behind.
    CsvModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Warning);
    for (int round = 0; round < 400; ++round) {
        QString text = originals[round % originals.size()];
        const int edits = 1 + static_cast<int>(generator() % 6);
        // A truncation at 0 empties the text. The loop must stop then, because the next edit would
        // take a remainder by zero.
        for (int i = 0; i < edits && !text.isEmpty(); ++i) {
            const int at = static_cast<int>(generator() % text.size());
            const QChar c = alphabet.at(static_cast<int>(generator() % alphabet.size()));
            switch (generator() % 3) {
            case 0: text.insert(at, c); break;
            case 1: text[at] = c; break;
            default: text.truncate(at); break;
            }
        }
        ASSERT_TRUE(Load(model, text)) << round;
        // Reading the cells back calls data() for every index the model announces, so a row stored
        // shorter than the header is visited beyond its end as well.
        for (const QStringList& row : Cells(model))
            ASSERT_EQ(row.size(), model.columnCount()) << round;
    }
    EXPECT_TRUE(warnings.messages().isEmpty()) << warnings.text();
}

} // namespace
