/*
 * Reads and writes the offer and the product list field by field, with one product layout serving
 * both streams. No field is tagged, so a change of order or width in a writer must be made in its
 * reader too, or everything after it is read from the wrong place. Packages, their lines and the
 * entries of the product list each start with a schema word, which is checked before their fields
 * are read. Each of these is built in a local and added once complete, so a failure leaves only
 * whole ones behind.
 */
#include "document/orders/offer.h"

#include "document/orders/recordwords.h"
#include "foundation/archive/archive.h"

namespace {

constexpr std::uint16_t kSchema = 0x0100;

using orders::ReadSigned16;
using orders::WriteSigned16;

// Readers name this file as the place of a schema word they refuse.
void ReadSchema(Archive& archive, int line)
{
    orders::ReadSchemaOfVersion(archive, 1, __FILE__, line);
}

// A 16-bit number kept in a 32-bit field.
std::uint16_t ReadWide16(Archive& archive)
{
    std::uint32_t value = 0;
    archive.Read32(value);
    // Drops the high half: a stored 65537 reads as 1.
    return static_cast<std::uint16_t>(value);
}

// The high half is written as zero, so ReadWide16 gets the same value back.
void WriteWide16(Archive& archive, std::uint16_t value)
{
    archive.Write32(std::uint32_t{value});
}

std::int32_t ReadCountField(Archive& archive)
{
    return static_cast<std::int32_t>(orders::ReadCount(archive));
}

// Lines are appended to those already there, so the package must come in empty; ReadOffer hands
// over a fresh one for each call.
void ReadPackage(Archive& archive, PackageRecord& package)
{
    ReadSchema(archive, __LINE__);
    archive.ReadString(package.PackageKey);
    archive.ReadString(package.Code);
    archive.ReadString(package.Name);
    const std::int32_t lines = ReadCountField(archive);
    for (std::int32_t i = 0; i < lines; ++i) {
        ReadSchema(archive, __LINE__);
        PackageProduct line;
        ReadProductRecord(archive, line.Product);
        // The widths change within the line: 16 bits here, then 32 for each of the next two, as
        // WriteOffer puts them.
        archive.Read16(line.Target);
        line.Copies = ReadWide16(archive);
        line.DigitalDPI = ReadWide16(archive);
        package.Products.push_back(std::move(line));
    }
}

} // namespace

// Fills the caller's record as it goes, so a failure midway leaves it half changed; the callers
// here pass a local for that reason.
void ReadProductRecord(Archive& archive, ProductRecord& product)
{
    archive.ReadString(product.ProductKey);
    archive.ReadString(product.Code);
    archive.ReadString(product.Description);
    product.Type = ReadSigned16(archive);
    archive.Read16(product.UserType);
    archive.ReadString(product.SubType);
    archive.ReadString(product.VersionCode);
    product.Target = ReadSigned16(archive);
    archive.ReadString(product.TemplateKey);
    archive.ReadString(product.Specialize);
}

void WriteProductRecord(Archive& archive, const ProductRecord& product)
{
    archive.WriteString(product.ProductKey);
    archive.WriteString(product.Code);
    archive.WriteString(product.Description);
    // Only the low 16 bits go out: a Type of 40000 is stored as 0x9C40 and reads back as -25536.
    WriteSigned16(archive, product.Type);
    archive.Write16(product.UserType);
    archive.WriteString(product.SubType);
    archive.WriteString(product.VersionCode);
    WriteSigned16(archive, product.Target);
    archive.WriteString(product.TemplateKey);
    archive.WriteString(product.Specialize);
}

Archive& ReadProducts(Archive& archive, ProductList& products)
{
    ReadSchema(archive, __LINE__);
    const std::int32_t count = ReadCountField(archive);
    // Cleared only once the count is in, so a stream that ends inside the count leaves the list as
    // it was.
    products.clear();
    for (std::int32_t i = 0; i < count; ++i) {
        ReadSchema(archive, __LINE__);
        ProductRecord product;
        ReadProductRecord(archive, product);
        products.push_back(std::move(product));
    }
    return archive;
}

Archive& WriteProducts(Archive& archive, const ProductList& products)
{
    archive.WriteWord(kSchema);
    archive.Write32(static_cast<std::uint32_t>(products.size()));
    for (const ProductRecord& product : products) {
        archive.WriteWord(kSchema);
        WriteProductRecord(archive, product);
    }
    return archive;
}

Archive& ReadOffer(Archive& archive, OfferRecord& offer)
{
    ReadSchema(archive, __LINE__);
    // Emptied before the present word is looked at, so a stream without an offer also wipes what
    // the target held.
    offer = OfferRecord();
    std::uint16_t present = 0;
    archive.Read16(present);
    if (present == 0)
        return archive;
    OfferRecord read;
    read.Present = true;
    archive.ReadString(read.OfferKey);
    archive.ReadString(read.Code);
    archive.ReadString(read.Description);
    archive.ReadString(read.Currency);
    // Taken over only when all four texts are in; a failure among them leaves the empty record. It
    // comes before the packages so that those read ahead of a later failure stay with their offer.
    offer = std::move(read);
    const std::int32_t packages = ReadCountField(archive);
    for (std::int32_t i = 0; i < packages; ++i) {
        PackageRecord package;
        ReadPackage(archive, package);
        // Goes through AddPackage, not straight into Packages, so that the code look-up is marked
        // for making again.
        offer.AddPackage(package);
    }
    return archive;
}

Archive& WriteOffer(Archive& archive, const OfferRecord& offer)
{
    archive.WriteWord(kSchema);
    archive.Write16(static_cast<std::uint16_t>(offer.Present ? 1 : 0));
    if (!offer.Present)
        return archive;
    archive.WriteString(offer.OfferKey);
    archive.WriteString(offer.Code);
    archive.WriteString(offer.Description);
    archive.WriteString(offer.Currency);
    archive.Write32(static_cast<std::uint32_t>(offer.Packages.size()));
    for (const PackageRecord& package : offer.Packages) {
        // From here on the fields must match ReadPackage one for one.
        archive.WriteWord(kSchema);
        archive.WriteString(package.PackageKey);
        archive.WriteString(package.Code);
        archive.WriteString(package.Name);
        archive.Write32(static_cast<std::uint32_t>(package.Products.size()));
        for (const PackageProduct& line : package.Products) {
            archive.WriteWord(kSchema);
            WriteProductRecord(archive, line.Product);
            archive.Write16(line.Target);
            WriteWide16(archive, line.Copies);
            WriteWide16(archive, line.DigitalDPI);
        }
    }
    return archive;
}
