// The connect dialog and the loop that opens the shared connection with it.
#include "sqldialogstestsupport.h"

#include "document/sql/mysqllibrary.h"
#include "document/sql/sqlsettings.h"
#include "document/sqldialogs/connectdatabase.h"
#include "document/sqldialogs/sqlconnectdlg.h"
#include "dpapi/dpapi.h"
#include "platform/registry/temporarysettings.h"
#include "registry/profile.h"
#include "shell/modalrunner.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QUuid>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using sqldialogstest::MessageCapture;

struct Typed {
    QString host;
    QString username;
    QString password;
    QString database;
};

void Type(CSqlConnectDlg& dialog, const Typed& typed)
{
    dialog.HostEdit()->setText(typed.host);
    dialog.UsernameEdit()->setText(typed.username);
    dialog.PasswordEdit()->setText(typed.password);
    dialog.DatabaseEdit()->setText(typed.database);
}

QString FromStd(const std::string& text)
{
    return QString::fromStdString(text);
}

// Fresh connection settings, and the shared connection closed again afterwards.
class ConnectTest : public ::testing::Test {
protected:
    ConnectTest() { GetSqlConnectionSettings() = SqlConnectionSettings{}; }
    ~ConnectTest() override
    {
        if (const auto& server = GetSqlServer())
            server->Close();
        GetSqlConnectionSettings() = SqlConnectionSettings{};
        SetConnectedDatabaseName(QString());
    }

    // Runs ConnectDatabase; each showing of the dialog takes the next of the answers (typed
    // values then OK), and a showing past the last one cancels. What each showing found in
    // the host edit is kept.
    bool Connect(const std::vector<Typed>& answers)
    {
        const ScopedModalRunner runner([&](QDialog& shown) {
            auto& dialog = static_cast<CSqlConnectDlg&>(shown);
            hostsShown.push_back(dialog.HostEdit()->text());
            if (hostsShown.size() > answers.size())
                return static_cast<int>(QDialog::Rejected);
            Type(dialog, answers[hostsShown.size() - 1]);
            dialog.OkButton()->click();
            return dialog.result();
        });
        return ConnectDatabase(nullptr);
    }

    MessageCapture messages;
    std::vector<QString> hostsShown;
};

struct EmptyFieldCase {
    const char* name;
    Typed typed;
};

class ConnectDialogFields : public ::testing::TestWithParam<EmptyFieldCase> {};

TEST_P(ConnectDialogFields, OkNeedsEveryField)
{
    CSqlConnectDlg dialog(nullptr);
    dialog.OnInitDialog();
    Type(dialog, {"db", "user", "pw", "jobs"});
    EXPECT_TRUE(dialog.OkButton()->isEnabled());
    Type(dialog, GetParam().typed);
    EXPECT_FALSE(dialog.OkButton()->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(SqlDialogs, ConnectDialogFields,
                         ::testing::Values(EmptyFieldCase{"Host", {"", "user", "pw", "jobs"}},
                                           EmptyFieldCase{"Username", {"db", "", "pw", "jobs"}},
                                           EmptyFieldCase{"Password", {"db", "user", "", "jobs"}},
                                           EmptyFieldCase{"Database", {"db", "user", "pw", ""}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ConnectTest, TheDialogShowsTheSettingsAndOnlyOkWritesThemBack)
{
    GetSqlConnectionSettings().Host = QStringLiteral("dbserver");
    GetSqlConnectionSettings().Password = QStringLiteral("pw");
    GetSqlConnectionSettings().RememberPassword = true;
    {
        CSqlConnectDlg dialog(nullptr);
        dialog.OnInitDialog();
        EXPECT_EQ(dialog.HostEdit()->text(), QStringLiteral("dbserver"));
        EXPECT_EQ(dialog.DatabaseEdit()->text(), QStringLiteral("vellacord"));
        EXPECT_EQ(dialog.PasswordEdit()->echoMode(), QLineEdit::Password);
        EXPECT_TRUE(dialog.RememberPasswordCheck()->isChecked());
        EXPECT_FALSE(dialog.OkButton()->isEnabled()) << "no user name yet";
        Type(dialog, {"other", "user", "pw2", "jobs"});
        dialog.reject();
    }
    EXPECT_EQ(GetSqlConnectionSettings().Host, QStringLiteral("dbserver"));

    CSqlConnectDlg dialog(nullptr);
    dialog.OnInitDialog();
    Type(dialog, {"other", "user", "pw2", "jobs"});
    dialog.RememberPasswordCheck()->setChecked(false);
    dialog.OkButton()->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    const SqlConnectionSettings& settings = GetSqlConnectionSettings();
    EXPECT_EQ(settings.Host, QStringLiteral("other"));
    EXPECT_EQ(settings.Username, QStringLiteral("user"));
    EXPECT_EQ(settings.Password, QStringLiteral("pw2"));
    EXPECT_EQ(settings.DbName, QStringLiteral("jobs"));
    EXPECT_FALSE(settings.RememberPassword);
}

TEST_F(ConnectTest, AParentNotShownYetIsNoOwner)
{
    QWidget mainWindow;
    EXPECT_EQ(CSqlConnectDlg(&mainWindow).parentWidget(), nullptr) << "its own task-bar button at start-up";
    mainWindow.show();
    EXPECT_EQ(CSqlConnectDlg(&mainWindow).parentWidget(), &mainWindow);
}

TEST_F(ConnectTest, TheRememberedPasswordIsStoredProtectedAndReloads)
{
    TemporarySettingsFolder folder;
    ASSERT_TRUE(folder.isValid());
    const QString section = QStringLiteral("Settings");
    CSqlConnectDlg dialog(nullptr);
    dialog.OnInitDialog();
    Type(dialog, {"db", "user", "s3cret", "jobs"});
    dialog.RememberPasswordCheck()->setChecked(true);
    dialog.OkButton()->click();
    SaveSqlPassword(section);
    QByteArray stored;
    ASSERT_TRUE(GetProfileBinary(section, QStringLiteral("SQL\\Password"), stored));
    EXPECT_TRUE(IsProtectedData(stored));
    EXPECT_FALSE(stored.contains(QByteArray("s\0""3\0c\0r\0e\0t\0", 12)));

    GetSqlConnectionSettings() = SqlConnectionSettings{};
    LoadSqlPassword(section);
    CSqlConnectDlg reloaded(nullptr);
    reloaded.OnInitDialog();
    EXPECT_EQ(reloaded.PasswordEdit()->text(), QStringLiteral("s3cret"));
    EXPECT_TRUE(reloaded.RememberPasswordCheck()->isChecked());
}

class InvalidHosts : public ConnectTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(InvalidHosts, AreRefusedAndTheDialogComesBack)
{
    const QString host = QString::fromUtf8(GetParam());
    EXPECT_FALSE(Connect({{host, "user", "pw", "jobs"}}));
    EXPECT_EQ(messages.Messages(), std::vector<QString>{"'" + host + "' is not a valid host:port name"})
        << "and no connection was tried";
    EXPECT_EQ(hostsShown, (std::vector<QString>{QString(), host}));
}

INSTANTIATE_TEST_SUITE_P(SqlDialogs, InvalidHosts,
                         ::testing::Values(":3306", "dbserver:", "dbserver:0", "dbserver:70000", "dbserver:33a"),
                         [](const auto& info) {
                             std::string name;
                             for (const char* c = info.param; *c; ++c)
                                 name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                             return name;
                         });

// A job database and a user of the test's own with a password, since the dialog takes no
// account without one.
class ConnectToServer : public ConnectTest {
protected:
    void SetUp() override
    {
        BREVANTO_REQUIRE_MYSQL_SERVER(server);
        m_server = server;
        m_database = std::make_unique<sqltest::TestDatabase>(server);
        ASSERT_TRUE(m_database->IsReady());
        m_user = QStringLiteral("bt_") + QUuid::createUuid().toString(QUuid::Id128).left(16);
        sql::MySql& admin = m_database->Admin();
        const std::string user = "'" + m_user.toStdString() + "'@'%'";
        admin.Query("CREATE USER " + user + " IDENTIFIED BY 'pw'");
        m_userMade = true;
        const std::string database = admin.QuoteIdentifier(m_database->Name());
        admin.Query("GRANT ALL ON " + database + ".* TO " + user);
        // A database that does not exist, but that the user could use: the server then says
        // that it does not exist rather than that access is denied.
        admin.Query("GRANT ALL ON " + admin.QuoteIdentifier(MissingDatabase()) + ".* TO " + user);
    }

    void TearDown() override
    {
        if (m_userMade)
            m_database->Admin().Query("DROP USER '" + m_user.toStdString() + "'@'%'");
        m_database.reset();
    }

    void LoadSchema()
    {
        sql::MySql connection;
        ASSERT_TRUE(m_database->Connect(connection));
        sqltest::RunSqlScript(connection, sqltest::JobDatabaseSchemaPath());
    }

    QString HostAndPort() const { return FromStd(m_server.host) + ":" + QString::number(m_server.port); }
    QString MissingDatabase() const { return m_database->Name() + QStringLiteral("_missing"); }
    Typed Account(const QString& password, const QString& database) const
    {
        return {HostAndPort(), m_user, password, database};
    }

    testsupport::MySqlTestServer m_server;
    std::unique_ptr<sqltest::TestDatabase> m_database;
    QString m_user;
    bool m_userMade = false;
};

TEST_F(ConnectToServer, OpensTheSharedConnectionOnceOnTheGivenPort)
{
    ASSERT_NO_FATAL_FAILURE(LoadSchema());
    EXPECT_TRUE(Connect({Account("pw", m_database->Name())}));
    EXPECT_TRUE(GetSqlServer()->IsConnected());
    EXPECT_EQ(GetConnectedDatabaseName(), m_database->Name());
    EXPECT_TRUE(messages.Messages().empty());

    hostsShown.clear();
    EXPECT_TRUE(Connect({}));
    EXPECT_TRUE(hostsShown.empty()) << "connected already: no dialog";
}

TEST_F(ConnectToServer, AFailedConnectShowsWhyAndTheDialogAgainWithWhatWasTyped)
{
    ASSERT_NO_FATAL_FAILURE(LoadSchema());
    EXPECT_TRUE(Connect({Account("wrong", m_database->Name()), Account("pw", MissingDatabase()),
                         Account("pw", m_database->Name())}));
    ASSERT_EQ(messages.Messages().size(), 2u);
    EXPECT_TRUE(messages.Messages()[0].startsWith(QStringLiteral("Failed to connect to database: Error: ")));
    EXPECT_EQ(messages.Messages()[1], QStringLiteral("Database does not exist."));
    EXPECT_EQ(hostsShown, (std::vector<QString>{QString(), HostAndPort(), HostAndPort()}));
}

TEST_F(ConnectToServer, ASchemaThatDoesNotFitClosesTheConnection)
{
    EXPECT_FALSE(Connect({Account("pw", m_database->Name())}));
    EXPECT_EQ(messages.Messages(), std::vector<QString>{QStringLiteral("Can't get information from the database.")});
    EXPECT_FALSE(GetSqlServer()->IsConnected());
    EXPECT_EQ(hostsShown.size(), 1u) << "the check's failure ends the loop";
}

} // namespace
