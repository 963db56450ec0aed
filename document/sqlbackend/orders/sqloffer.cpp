// The SQL job's products and price offer: the Products, Offers, Packages and PackageProducts
// tables, the job's Jobs.OfferID, and the offer and package texts the back end keeps.

#include "document/sqlbackend/thedocumentsql.h"

#include "document/sql/sqltransaction.h"
#include "document/sqlbackend/sqlrecordcolumns.h"

#include <cmath>
#include <optional>
#include <set>

namespace {

// The order is a contract: ReadProduct reads by offset from it, UpsertProduct binds by position in
// it, and GetOffer spells out the same ten columns with the pr prefix. A change here has to be
// made in all of them.
constexpr char kProductColumns[] = "ProductKey,Code,Description,Type,UserType,SubType,VersionCode,Target,TemplateKey,"
                                   "Specialize";

// Zero means "not set" in the records and is stored as NULL.
sql::Value IntOrNull(std::int32_t value)
{
    return value == 0 ? sql::Value() : sql::Value::FromInt32(value);
}

sql::Value UInt16OrNull(std::uint16_t value)
{
    return value == 0 ? sql::Value() : sql::Value::FromUInt32(value);
}

// The product's ten columns from the column given on.
ProductRecord ReadProduct(sql::Result& row, int first)
{
    // The offset lets one reader serve both GetProduct, where the product starts at column 0, and
    // GetOffer, where it starts at column 12.
    ProductRecord product;
    product.ProductKey = SqlColumn(row, first).ToString();
    product.Code = SqlColumn(row, first + 1).ToString();
    product.Description = SqlColumn(row, first + 2).ToString();
    product.Type = SqlColumn(row, first + 3).ToInt();
    product.UserType = static_cast<std::uint16_t>(SqlColumn(row, first + 4).ToInt());
    product.SubType = SqlColumn(row, first + 5).ToString();
    product.VersionCode = SqlColumn(row, first + 6).ToString();
    product.Target = SqlColumn(row, first + 7).ToInt();
    product.TemplateKey = SqlColumn(row, first + 8).ToString();
    product.Specialize = SqlColumn(row, first + 9).ToString();
    return product;
}

// A stored product keeps its code and target: the job's copy of a product may lack them.
void UpsertProduct(SqlConnection& connection, const ProductRecord& product)
{
    // The ?:10 stands for ten placeholders, one for each name in kProductColumns, and the bindings
    // below follow that order. Code and Target are bound for a new row but are absent from the
    // update list.
    const auto upsert = connection.Prepare(
        std::string("INSERT INTO Products (") + kProductColumns
            + ") VALUES (?:10) ON DUPLICATE KEY UPDATE Description=VALUES(Description),Type=VALUES(Type),"
              "UserType=VALUES(UserType),SubType=VALUES(SubType),VersionCode=VALUES(VersionCode),"
              "TemplateKey=VALUES(TemplateKey),Specialize=VALUES(Specialize)",
        10);
    upsert->BindValue(0, sql::Value::FromString(product.ProductKey));
    upsert->BindValue(1, sql::Value::FromStringOrNull(product.Code));
    upsert->BindValue(2, sql::Value::FromStringOrNull(product.Description));
    upsert->BindValue(3, IntOrNull(product.Type));
    upsert->BindValue(4, UInt16OrNull(product.UserType));
    upsert->BindValue(5, sql::Value::FromStringOrNull(product.SubType));
    upsert->BindValue(6, sql::Value::FromStringOrNull(product.VersionCode));
    upsert->BindValue(7, IntOrNull(product.Target));
    upsert->BindValue(8, sql::Value::FromStringOrNull(product.TemplateKey));
    upsert->BindValue(9, sql::Value::FromStringOrNull(product.Specialize));
    upsert->Execute();
}

} // namespace

OfferRecord CTheDocumentSQL::GetOffer()
{
    // The record is read from the database only while marked stale; SaveOffer sets that mark again
    // after storing an offer.
    if (!m_offerStale)
        return m_offer;
    // Packages of one sequence stay whole: the package id keeps their lines together.
    const auto query = m_connection.Prepare(
        "SELECT o.OfferKey,o.Code,o.Description,o.Currency,pk.PackageID,pk.PackageKey,pk.Code,pk.Name,pp.Target,"
        "pp.Copies,pp.DigitalDPI,pr.ProductID,pr.ProductKey,pr.Code,pr.Description,pr.Type,pr.UserType,pr.SubType,"
        "pr.VersionCode,pr.Target,pr.TemplateKey,pr.Specialize FROM Offers o "
        "LEFT JOIN Packages pk ON pk.OfferID=o.OfferID LEFT JOIN PackageProducts pp ON pp.PackageID=pk.PackageID "
        "LEFT JOIN Products pr ON pr.ProductID=pp.ProductID WHERE o.OfferID=? "
        "ORDER BY pk.Sequence,pk.PackageID,pp.Sequence",
        1);
    query->BindValue(0, sql::Value::FromInt32(m_offerId));
    const auto rows = query->Execute();
    OfferRecord offer;
    std::optional<PackageRecord> package;
    QString packageId;
    while (rows->Next()) {
        // Every row repeats the offer's own columns, so they are taken from the first one. With no
        // row at all, Present stays as it was in the fresh record.
        if (!offer.Present) {
            offer.Present = true;
            offer.OfferKey = SqlColumn(*rows, 0).ToString();
            offer.Code = SqlColumn(*rows, 1).ToString();
            offer.Description = SqlColumn(*rows, 2).ToString();
            offer.Currency = SqlColumn(*rows, 3).ToString();
        }
        // A changed id closes the package being gathered and opens the next. For rows with package
        // ids 4, 4, 7, the third row adds package 4 to the offer and starts package 7. A NULL id
        // belongs to an offer without packages and opens nothing.
        if (const sql::Value id = SqlColumn(*rows, 4); !id.IsNull() && id.ToString() != packageId) {
            if (package)
                offer.AddPackage(*package);
            packageId = id.ToString();
            package = PackageRecord{SqlColumn(*rows, 5).ToString(), SqlColumn(*rows, 6).ToString(),
                                    SqlColumn(*rows, 7).ToString(), {}};
        }
        // Column 11 is the product's id; when it is NULL the row carries no product, and the
        // package is kept with no line from it.
        if (package && !SqlColumn(*rows, 11).IsNull()) {
            PackageProduct line;
            line.Product = ReadProduct(*rows, 12);
            line.Target = static_cast<std::uint16_t>(SqlColumn(*rows, 8).ToInt());
            line.Copies = static_cast<std::uint16_t>(SqlColumn(*rows, 9).ToInt());
            line.DigitalDPI = static_cast<std::uint16_t>(SqlColumn(*rows, 10).ToInt());
            package->Products.push_back(line);
        }
    }
    // The loop adds a package only when the next one begins, so the last one is still pending
    // here.
    if (package)
        offer.AddPackage(*package);
    // The kept record is replaced only after all rows were read, so an exception on the way leaves
    // it marked stale. A result without an offer is kept as well and not queried again.
    m_offer = offer;
    m_offerStale = false;
    return m_offer;
}

// Asks the database on each call and keeps nothing; a key without a row gives a default record.
ProductRecord CTheDocumentSQL::GetProduct(const QString& productKey)
{
    const auto query =
        m_connection.Prepare(std::string("SELECT ") + kProductColumns + " FROM Products WHERE ProductKey=?", 1);
    query->BindValue(0, sql::Value::FromStringOrNull(productKey));
    const auto rows = query->Execute();
    return rows->Next() ? ReadProduct(*rows, 0) : ProductRecord();
}

void CTheDocumentSQL::SaveProduct(const ProductList& products)
{
    // One transaction covers the whole list, so a failure at any product leaves none of them
    // stored.
    sql::Transaction transaction(*m_connection.Server());
    for (const ProductRecord& product : products)
        UpsertProduct(m_connection, product);
    transaction.Commit();
}

// The job takes the offer in the same transaction that stores it, so that a failure of
// either leaves the job, the rows and what the back end keeps as they were.
bool CTheDocumentSQL::SaveOffer(const OfferRecord& offer, const OfferScopeKeys& keys)
{
    sql::Server& server = *m_connection.Server();
    sql::Transaction transaction(server);
    // Products are stored first because the package lines below look up ProductID by key. A
    // product used in several packages is written once, with the data of its first occurrence.
    std::set<QString> upserted;
    for (const PackageRecord& package : offer.Packages) {
        for (const PackageProduct& line : package.Products) {
            if (upserted.insert(line.Product.ProductKey).second)
                UpsertProduct(m_connection, line.Product);
        }
    }
    // On an existing offer, LAST_INSERT_ID(OfferID) makes the following LAST_INSERT_ID() return
    // that row's id, so insert and update can be treated alike. The update list leaves out the
    // scope columns, so a stored offer keeps its season, workspace and account. A scope key or
    // currency code that is not found becomes NULL.
    const auto insertOffer = m_connection.Prepare(
        "INSERT INTO Offers (SeasonID,WorkspaceID,AccountID,OfferKey,Code,Description,Currency) VALUES ("
        "(SELECT SeasonID FROM Seasons WHERE SeasonKey=?),(SELECT WorkspaceID FROM Workspaces WHERE WorkspaceKey=?),"
        "(SELECT AccountID FROM Accounts WHERE AccountKey=?),?,?,?,(SELECT Code FROM Currencies WHERE Code=?)) "
        "ON DUPLICATE KEY UPDATE OfferID=LAST_INSERT_ID(OfferID),Code=VALUES(Code),Description=VALUES(Description),"
        "Currency=VALUES(Currency)",
        7);
    // The order of these texts must match the seven placeholders above.
    const QString texts[] = {keys.SeasonKey, keys.WorkspaceKey, keys.AccountKey, offer.OfferKey,
                             offer.Code,     offer.Description, offer.Currency};
    for (int i = 0; i < 7; ++i)
        insertOffer->BindValue(i, sql::Value::FromString(texts[i]));
    insertOffer->Execute();
    // The id is put aside in a session variable because the package inserts overwrite
    // LAST_INSERT_ID(). The statements using it must therefore run on this same connection.
    server.Query("SET @offer_id:=LAST_INSERT_ID()");

    // Uses the same LAST_INSERT_ID technique as the offer, so the package id is known whether the
    // row was inserted or updated.
    const auto insertPackage = m_connection.Prepare(
        "INSERT INTO Packages (OfferID,PackageKey,Code,Name) VALUES (@offer_id,?,?,?) "
        "ON DUPLICATE KEY UPDATE PackageID=LAST_INSERT_ID(PackageID),Code=VALUES(Code),Name=VALUES(Name)",
        3);
    // A line is identified by its package and its sequence number, so saving again overwrites
    // lines in place.
    const auto insertLine = m_connection.Prepare(
        "INSERT INTO PackageProducts (PackageID,Sequence,ProductID,Target,Copies,DigitalDPI) VALUES "
        "(@package_id,?,(SELECT ProductID FROM Products WHERE ProductKey=?),?,?,?) ON DUPLICATE KEY UPDATE "
        "ProductID=VALUES(ProductID),Target=VALUES(Target),Copies=VALUES(Copies),DigitalDPI=VALUES(DigitalDPI)",
        5);
    // Removes lines left over from a longer earlier version of the package.
    const auto removeRest =
        m_connection.Prepare("DELETE FROM PackageProducts WHERE PackageID=@package_id AND Sequence>=?", 1);
    for (const PackageRecord& package : offer.Packages) {
        insertPackage->BindValue(0, sql::Value::FromString(package.PackageKey));
        insertPackage->BindValue(1, sql::Value::FromString(package.Code));
        insertPackage->BindValue(2, sql::Value::FromString(package.Name));
        insertPackage->Execute();
        // Has to be set before any line is written, since both insertLine and removeRest refer to
        // it.
        server.Query("SET @package_id:=LAST_INSERT_ID()");
        std::int32_t sequence = 0;
        for (const PackageProduct& line : package.Products) {
            // Sequence numbers follow the list order from 0, the order in which GetOffer reads the
            // lines back.
            insertLine->BindValue(0, sql::Value::FromInt32(sequence++));
            insertLine->BindValue(1, sql::Value::FromString(line.Product.ProductKey));
            insertLine->BindValue(2, UInt16OrNull(line.Target));
            // Unlike target and resolution, a copy count of 0 is stored as 0 and not as NULL.
            insertLine->BindValue(3, sql::Value::FromUInt32(line.Copies));
            insertLine->BindValue(4, UInt16OrNull(line.DigitalDPI));
            insertLine->Execute();
        }
        // Here sequence equals the number of lines written. If five lines were stored and three
        // are saved, 0 to 2 are overwritten and 3 and 4 deleted; an empty package loses all its
        // lines.
        removeRest->BindValue(0, sql::Value::FromInt32(sequence));
        removeRest->Execute();
    }

    const auto assign = m_connection.Prepare("UPDATE Jobs SET OfferID=@offer_id WHERE JobID=?", 1);
    assign->BindValue(0, sql::Value::FromInt32(m_jobId));
    assign->Execute();
    // Read back so that the back end can query the offer by its id later.
    const std::int32_t offerId = server.Query("SELECT @offer_id")->ScalarValue(false).ToInt();
    transaction.Commit();

    // Members change only after the commit. The new id and the stale mark belong together: the
    // next GetOffer then loads the offer just stored.
    m_offerId = offerId;
    m_offerStale = true;
    m_offerText = ScopeText();
    // The texts of the packages and the offer are read again from what is stored now.
    m_offerDescriptions.clear();
    m_packageTexts.clear();
    // No path returns false; a failure leaves this method as an exception.
    return true;
}

QString CTheDocumentSQL::GetOfferDescription(const QString& offerKey)
{
    // try_emplace looks up and reserves the entry in one step. A key without an offer keeps its
    // empty text, so it is not queried again until SaveOffer clears the map.
    const auto [entry, added] = m_offerDescriptions.try_emplace(offerKey);
    if (added) {
        const auto query = m_connection.Prepare("SELECT Description FROM Offers WHERE OfferKey=?", 1);
        query->BindValue(0, sql::Value::FromString(offerKey));
        const auto rows = query->Execute();
        if (rows->Next())
            entry->second = SqlColumn(*rows, 0).ToString();
    }
    return entry->second;
}

// A key no package has is asked for once: its empty texts are kept too.
PackageTexts CTheDocumentSQL::GetPackageTexts(const QString& packageKey)
{
    const auto [entry, added] = m_packageTexts.try_emplace(packageKey);
    if (added) {
        // CONCAT builds the display text, such as "A1: Portraits" from code A1 and name Portraits;
        // it gives NULL when either part is NULL.
        const auto query =
            m_connection.Prepare("SELECT Code,Name,CONCAT(Code, ': ', Name),Sequence FROM Packages WHERE PackageKey=?", 1);
        query->BindValue(0, sql::Value::FromString(packageKey));
        const auto rows = query->Execute();
        if (rows->Next())
            entry->second = PackageTexts{SqlColumn(*rows, 0).ToString(), SqlColumn(*rows, 1).ToString(),
                                         SqlColumn(*rows, 2).ToString(), SqlColumn(*rows, 3).ToInt()};
    }
    return entry->second;
}

// The database computes the price from the package, the open job's price list and the number
// given. Nothing is kept, so each call runs a query.
COleCurrency CTheDocumentSQL::GetPackageSellPrice(const QString& packageKey, std::int32_t number)
{
    const auto query = m_connection.Prepare(
        "SELECT PackageSellPrice((SELECT PackageID FROM Packages WHERE PackageKey=?),JobPriceListID(?),?)", 3);
    query->BindValue(0, sql::Value::FromString(packageKey));
    query->BindValue(1, sql::Value::FromInt32(m_jobId));
    query->BindValue(2, sql::Value::FromInt32(number));
    const double price = query->Execute()->ScalarValue(false).ToDouble();
    // CY counts in ten-thousandths, so 12.35 becomes 123500. Rounding is needed because the
    // product of a binary fraction can fall just below the whole number, and plain truncation
    // would lose a unit.
    return COleCurrency(CY{static_cast<std::int64_t>(std::llround(price * 10000.0))});
}
