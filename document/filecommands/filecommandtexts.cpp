/*
 * Supplies the file commands' fixed English texts, two of them with the caller's words filled in.
 */
#include "document/filecommands/filecommandtexts.h"

QString DeleteJobQuestion()
{
    return QStringLiteral("Are you sure you wish to delete this job?\n\nIf you continue you will be prompted to "
                          "save to a backup QZH file. You must save to a QZH file before the job can be deleted "
                          "from the SQL database.");
}

QString BackupCannotCarryText(const QStringList& what)
{
    // The names become one comma-separated phrase: "pre-orders" and "order sets" read "The job
    // holds pre-orders, order sets, which its backup file cannot carry yet."
    return QStringLiteral("The job holds %1, which its backup file cannot carry yet. The job was not deleted, and "
                          "no backup of it was made.")
        .arg(what.join(QStringLiteral(", ")));
}

QString BackupFileTitle()
{
    return QStringLiteral("QZH backup file");
}

QString JobNotClosedText()
{
    return QStringLiteral("The open job could not be closed. Nothing else was done.");
}

QString RecentEntryDroppedText(const QString& name)
{
    // The name is put in by the only arg call, so a "%1" within it stays as it is.
    return QStringLiteral("%1 could not be opened. It is taken off the list of recent files.").arg(name);
}
