// The lookup widget over the subject search of a job file and of an SQL job.
#include "groupnames/lookup/lookupsubjectwidget.h"

#include "document/jobfile/jobfilesubjectfixture.h"
#include "document/objectmodel/databasemanager.h"
#include "document/sqlbackend/sqlsubjectstest.h"
#include "shell/qstringprinter.h"

#include <QApplication>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPersistentModelIndex>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <type_traits>

namespace {

// A job file with the subject fields of JobFileSubjectTest; subjects made in its folder. Its
// search gives a subject's folder by name only, so there is no home folder to sort first.
class LookupJobFile : public JobFileSubjectTest {
protected:
    // The home folder test checks the order of the rows only for a job that sets this to true.
    static constexpr bool kRowsCarryTheFolder = false;

    void SetUp() override
    {
        JobFileSubjectTest::SetUp();
        // The back end is a member of the fixture, so the shared pointer gets a deleter that does
        // nothing. With the default one the document would delete an object it does not own.
        document.SetImpl(std::shared_ptr<CTheDocumentImpl>(&backEnd, [](CTheDocumentImpl*) {}));
    }
    CTheDocument& Doc() { return document; }
    CObjectID Home() { return folder; }
    CObjectID Add(const char* first, const char* last, bool home)
    {
        const CObjectID subject = Person(QString::fromUtf8(first), QString::fromUtf8(last));
        // A job file gets the home folder in a second step, once the subject exists. With home
        // false that step is left out.
        if (home)
            backEnd.SetSubjectHomeFolder(subject, folder);
        return subject;
    }
};

// Job 1 of the test database: Ann Lee in folder 10 and Bo Park in none, before the test's own.
class LookupSql : public sqltest::SqlSubjects {
protected:
    static constexpr bool kRowsCarryTheFolder = true;

    CTheDocument& Doc() { return document; }
    CObjectID Home() { return QStringLiteral("10"); }
    CObjectID Add(const char* first, const char* last, bool home)
    {
        DetailValues details;
        details.SetValue(FieldId("First"), oleauto::Variant(QString::fromUtf8(first)));
        details.SetValue(FieldId("Last"), oleauto::Variant(QString::fromUtf8(last)));
        // The SQL job takes the folder at creation, and an empty id stands for no folder.
        return document.CreateSubject(home ? Home() : CObjectID(), QString(), details);
    }
};

// Runs the same tests over both jobs. Job has to bring Doc(), Home(), Add() and
// kRowsCarryTheFolder besides the usual SetUp and TearDown, and a third kind of job would need the
// same set.
template <class Job>
class LookupWidgetTest : public Job {
protected:
    void SetUp() override
    {
        Job::SetUp();
        // A skip or fatal failure in the base SetUp returns only from that function, so it has to
        // be asked for here before Doc() is used.
        if (this->IsSkipped() || this->HasFatalFailure())
            return;
        widget = std::make_unique<LookupSubjectWidget>(QSharedPointer<DatabaseManager>::create(&this->Doc()));
        widget->show();
        // Qt reports hasFocus() as true only for a widget in the active window, which the focus
        // check after Return depends on.
        QApplication::setActiveWindow(widget.get());
    }
    void TearDown() override
    {
        // The widget works on the job's document, so it goes before the job takes the document
        // down.
        widget.reset();
        Job::TearDown();
    }

    // Types the text and lets the search run to its end.
    void type(const QString& text)
    {
        widget->searchField()->setText(text);
        // The widget fetches its results while events are processed, so the loop turns the event
        // loop until the model has no more to fetch. The limit of 100 turns lets a search that
        // does not end fail in the checks instead of hanging the test.
        for (int turn = 0; turn < 100 && widget->proxyModel()->canFetchMore({}); ++turn)
            QCoreApplication::processEvents();
        // One more turn delivers what the last fetch may have posted.
        QCoreApplication::processEvents();
    }
    // Gives -1 both for no selected row and for more than one, so a result of 0 or more also
    // proves that the selection is single.
    int selectedRow() const
    {
        const QModelIndexList rows = widget->resultTable()->selectionModel()->selectedRows();
        return rows.size() == 1 ? rows.first().row() : -1;
    }
    // Reads through the proxy, so the row is the one on screen after sorting and not the row of
    // the lookup model.
    QString idShown(int row) const
    {
        return widget->proxyModel()->index(row, SubjectLookupModel::ColumnId).data().toString();
    }

    std::unique_ptr<LookupSubjectWidget> widget;
};

using Jobs = testing::Types<LookupJobFile, LookupSql>;
class JobNames {
public:
    template <class T>
    static std::string GetName(int)
    {
        // The name becomes part of the test's name in the output, in place of a bare type index.
        return std::is_same_v<T, LookupJobFile> ? "JobFile" : "Sql";
    }
};
TYPED_TEST_SUITE(LookupWidgetTest, Jobs, JobNames);

// A single match needs no key to be selected. Return then hands out its id, empties the field and
// the rows, and leaves the focus in the field, so that the next name can be typed at once.
TYPED_TEST(LookupWidgetTest, TheOneResultIsSelectedAndReturnAcceptsIt)
{
    const CObjectID subject = this->Add("Quentin", "Zimmer", false);
    QSignalSpy selected(this->widget.get(), &LookupSubjectWidget::selected);
    QSignalSpy accepted(this->widget.get(), &LookupSubjectWidget::accepted);
    this->type(QStringLiteral("zim"));
    ASSERT_EQ(this->widget->proxyModel()->rowCount(), 1);
    EXPECT_EQ(this->selectedRow(), 0);
    ASSERT_FALSE(selected.isEmpty());
    // The signal's argument tells whether there is a selection. Only the last emission counts, as
    // the search may emit others on its way.
    EXPECT_TRUE(selected.last().first().toBool());

    QTest::keyClick(this->widget->searchField(), Qt::Key_Return);
    ASSERT_EQ(accepted.size(), 1);
    EXPECT_EQ(accepted.first().first().toString(), subject);
    EXPECT_TRUE(this->widget->searchField()->text().isEmpty());
    EXPECT_EQ(this->widget->proxyModel()->rowCount(), 0);
    EXPECT_TRUE(this->widget->searchField()->hasFocus());
}

// "za" finds Zabel and Zander, and "zab" only Zabel. The row of Zabel has to be the same row
// afterwards, not one removed and inserted again.
TYPED_TEST(LookupWidgetTest, ALetterMoreKeepsTheRowsThatStillMatchAndDropsTheOthers)
{
    const CObjectID zabel = this->Add("Al", "Zabel", false);
    this->Add("Al", "Zander", false);
    this->type(QStringLiteral("za"));
    ASSERT_EQ(this->widget->lookupModel()->rowCount(), 2);
    // A persistent index turns invalid when its row is removed or the model is reset, so its
    // survival shows that the row was updated in place.
    const QPersistentModelIndex kept = this->widget->lookupModel()->index(0, SubjectLookupModel::ColumnId);
    ASSERT_EQ(kept.data().toString(), zabel);
    QSignalSpy inserted(this->widget->lookupModel(), &SubjectLookupModel::rowsInserted);
    this->type(QStringLiteral("zab"));
    EXPECT_EQ(this->widget->lookupModel()->rowCount(), 1);
    EXPECT_TRUE(inserted.isEmpty());
    EXPECT_TRUE(kept.isValid());
    EXPECT_EQ(kept.data().toString(), zabel);
}

// With four matches nothing is selected by itself, so Return has nothing to accept. Down from no
// selection goes to row 0, a second Down to row 1, PageDown stops at the last row, 3, and PageUp
// at row 0.
TYPED_TEST(LookupWidgetTest, KeysMoveTheSelectionWithinTheRows)
{
    for (const char* last : {"Zabel", "Zander", "Zapp", "Zarin"})
        this->Add("Al", last, false);
    QSignalSpy accepted(this->widget.get(), &LookupSubjectWidget::accepted);
    this->type(QStringLiteral("za"));
    ASSERT_EQ(this->widget->proxyModel()->rowCount(), 4);
    EXPECT_EQ(this->selectedRow(), -1);
    QTest::keyClick(this->widget->searchField(), Qt::Key_Return);
    EXPECT_TRUE(accepted.isEmpty()) << "Return without a selection does nothing";
    QTest::keyClick(this->widget->searchField(), Qt::Key_Down);
    EXPECT_EQ(this->selectedRow(), 0);
    QTest::keyClick(this->widget->searchField(), Qt::Key_Down);
    QTest::keyClick(this->widget->searchField(), Qt::Key_PageDown);
    EXPECT_EQ(this->selectedRow(), 3);
    QTest::keyClick(this->widget->searchField(), Qt::Key_PageUp);
    EXPECT_EQ(this->selectedRow(), 0);
}

TYPED_TEST(LookupWidgetTest, HomeFolderSubjectsComeFirstAndGreyedOnesCanBeChosen)
{
    const CObjectID away = this->Add("Al", "Zabel", false);
    const CObjectID home = this->Add("Al", "Zorn", true);
    this->widget->setHomeFolder(this->Home());
    this->widget->setGray({home});
    this->type(QStringLiteral("al"));
    // By name "Al Zabel" would come first.
    this->widget->resultTable()->sortByColumn(
        this->widget->lookupModel()->extraColumn(SubjectLookupModel::ExtraName), Qt::AscendingOrder);
    ASSERT_EQ(this->widget->proxyModel()->rowCount(), 2);
    // The job file's rows lack the folder, so for them neither order is required and the checks
    // below look the greyed row up instead.
    if (TypeParam::kRowsCarryTheFolder) {
        EXPECT_EQ(this->idShown(0), home);
        EXPECT_EQ(this->idShown(1), away);
    }
    const int greyed = this->idShown(0) == home ? 0 : 1;
    const QModelIndex cell = this->widget->proxyModel()->index(greyed, SubjectLookupModel::ColumnKey);
    EXPECT_EQ(cell.data(Qt::ForegroundRole).value<QBrush>().color(),
              QApplication::palette().color(QPalette::Disabled, QPalette::Text));
    // The row that is not greyed gives no colour at all, which leaves the view to its normal text
    // colour.
    EXPECT_FALSE(this->widget->proxyModel()->index(1 - greyed, SubjectLookupModel::ColumnKey)
                     .data(Qt::ForegroundRole)
                     .isValid());
    QSignalSpy accepted(this->widget.get(), &LookupSubjectWidget::accepted);
    // The first Down selects row 0, so reaching row n takes n + 1 presses: one if the greyed row
    // is first, two if it is second.
    for (int step = 0; step <= greyed; ++step)
        QTest::keyClick(this->widget->searchField(), Qt::Key_Down);
    this->widget->accept();
    ASSERT_EQ(accepted.size(), 1);
    EXPECT_EQ(accepted.first().first().toString(), home);
}

} // namespace
