#pragma once

#include "document/heightsettings.h"
#include "document/images/imagebackend.h"
#include "document/images/matchtarget.h"
#include "document/orders/objectorderitems.h"
#include "document/orders/offerrecord.h"
#include "document/orders/offerscope.h"
#include "document/orders/orderedproducts.h"
#include "document/orders/orderitemidentify.h"
#include "document/orders/orderitemidentifyiterator.h"
#include "document/orders/orderrecord.h"
#include "document/orders/packagetexts.h"
#include "document/orders/preorders.h"
#include "document/orders/retouchrecord.h"
#include "document/subjects/subjectimages.h"
#include "foundation/archive/objectid.h"
#include "foundation/text/oledatetime.h"
#include "oleauto/variantvalue.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

class CDesigns;
class CGraphic;
class CGroupImages;
class CGroupNames;
struct CGroupCopies;
struct CGroupVersions;
class CGraphicsCache;
class CTheDocument;
class ColorProfileStreamIn;
class ColorProfileStreamOut;
class DetailFields;
class DetailValues;
class Event;
class QWidget;
class LookupSubjectQuery;
struct AspectRatioSet;
struct CDetails;
struct CFamilyData;
struct CFamilyMember;
struct CFamilySetInfo;
struct CFolderData;
struct CItemRecord;
struct CGraphicEntry;
struct DetailFieldSet;
struct DetailTagCodes;

// A group page's description and sub-type.
using GroupInfo = std::pair<QString, QString>;
// Named values a new job starts with; each back end reads the keys it knows.
using NewJobParameters = std::map<QString, oleauto::Variant>;

// The back-end interface: everything the document asks of the job goes through one of these.
// A back end is made empty (no job open) for one document, fires every event of its job on
// that document's event source, and is used on the user-interface thread only. The entity
// operations expect a job to be open. Operations with a body here are the defaults the back
// ends share; the others each back end implements. The image operations are ImageBackEnd's.
class CTheDocumentImpl : public QObject, public ImageBackEnd {
    Q_OBJECT
public:
    // The document may be none for a back end that only looks a job up on its own.
    explicit CTheDocumentImpl(CTheDocument* document);
    ~CTheDocumentImpl() override;

    // --- File and job -------------------------------------------------------------------
    virtual bool NewJob(const QString& path, std::int32_t flags, const NewJobParameters& parameters,
                        bool copyDesigns) = 0;
    virtual bool OpenJob(const QString& path, std::int32_t flags) = 0;
    // Closes the open job and opens the same one again with the flags.
    virtual bool ReopenJob(std::int32_t flags) = 0;
    virtual bool Save();
    virtual bool SaveJobAs();
    // A back end's close emits fileClosing before the job is torn down and fileClosed after.
    virtual bool CloseJob();
    virtual bool Compact();
    virtual bool DeleteJob();
    virtual bool SaveCopyTo(const QString& path);
    virtual void SetJobActive(bool active);
    virtual void RefreshJob();
    // Asked before anything that would drop the job's changes. False means stop: the user
    // cancelled, the save failed or the job is busy; no changes, a save or "don't save" all
    // let the caller go on.
    virtual bool SaveModified() = 0;
    virtual bool IsOpen() = 0;
    virtual bool IsUntitled() = 0;
    virtual bool IsReadOnly() = 0;
    // The job needs a newer program than this one.
    virtual bool NeedsNewerSource() = 0;
    virtual bool IsBusy() = 0;
    virtual bool IsModified() = 0;
    // The job's key, made first when it has none.
    virtual QString EnsureJobKey() = 0;
    virtual QString NewJobKey() = 0;
    virtual QString GetJobKey() = 0;
    virtual std::string GetJobGlobalId() = 0;

    // --- Naming and kind ----------------------------------------------------------------
    // Each empty when no job is open.
    virtual QString GetPathName() = 0;
    virtual QString GetJobTitle() = 0;
    virtual QString GetJobFileName() = 0;
    virtual bool IsDatabaseJob();

    // --- Info-source fields -------------------------------------------------------------
    // The keys "date" and "time" (either case), each optionally followed by "(" and a number
    // of days or seconds from now: the local date or time as text in result. Answers in
    // mode 0 only; false for any other key.
    bool GetDateTimeField(const QString& key, oleauto::Variant& result, std::int32_t mode);
    // The job's own keys (either case): "filename" and "jobfilename" the last element of the
    // path name (the job's name for a database job), "jobname" the title, "pathfilename" and
    // "jobpathfilename" the path name.
    // Answers in mode 0 only, also with no job open (with empty texts); false for any other
    // key.
    virtual bool GetJobFieldValue(const QString& key, oleauto::Variant& result, std::int32_t mode);

    // --- Job settings -------------------------------------------------------------------
    virtual bool HasIndexedImages(std::int32_t imageSet) = 0;
    // Whether the set is numbered by index, so that an import has to give each image its
    // number: the indexed-images flag as the back end answers it (only a job file's individual
    // set can be).
    bool IsImageSetIndexed(std::int32_t imageSet) { return HasIndexedImages(imageSet); }
    virtual bool IsRealBackEnd();

    // --- Subjects -----------------------------------------------------------------------
    virtual HeightSettings GetHeightSettings() = 0;
    // Stores all four members and fires HeightSettingsChangeEvent; the default keeps nothing.
    virtual void SetHeightSettings(const HeightSettings& settings);
    // The subject's height formatted for display (locale-aware numbers), or empty if the job
    // defines no height field or the subject has no value in it
    // (document/subjects/thedocumentimpl_heights.cpp).
    QString GetSubjectHeight(const CObjectID& subject);
    // Stores the text as the subject's height value; false, with nothing stored or fired,
    // when the job has no height field.
    bool SetSubjectHeight(const CObjectID& subject, const QString& height);

    // The subject operations (document/subjects/thedocumentimpl_subjects.cpp). Lists of ids
    // are in CObjectID order unless said otherwise. The defaults answer as a job without
    // subjects and store nothing; a back end that keeps subjects fires, after each change it
    // stored, the change's events (document/subjects/subjectevents.h).
    using ObjectIds = std::vector<CObjectID>;
    // A new record with the flag, label or details, stored by AddSubject into the folder.
    virtual CObjectID CreateFlaggedSubject(bool flag, const CObjectID& folder);
    virtual CObjectID CreateSubject(const CObjectID& folder, const QString& label, const DetailValues& details);
    // Without a unique-key field nothing is stored and the id is empty.
    CObjectID CreateSubjectByUniqueValue(const CObjectID& folder, const oleauto::Variant& value, const QString& label);
    // Stores the record as a new subject with the folder as its home folder and returns its id.
    virtual CObjectID AddSubject(const CItemRecord& record, const CObjectID& folder);
    virtual void RemoveSubject(const CObjectID& subject);
    virtual ObjectIds GetSubjects();
    virtual CItemRecord GetSubjectRecord(const CObjectID& subject);
    virtual std::string GetSubjectGID(const CObjectID& subject);
    virtual CObjectID FindSubjectByGID(const std::string& gid);
    virtual bool GetSubjectFlag(const CObjectID& subject);
    virtual void SetSubjectFlag(const CObjectID& subject, bool flag);
    virtual QString RenewSubjectKey(const CObjectID& subject);
    virtual void SetSubjectKey(const CObjectID& subject, const QString& key);
    virtual CObjectID FindSubjectByKey(const QString& key);
    virtual QString GetSubjectLabel(const CObjectID& subject);
    // An empty label removes the subject's label.
    virtual void SetSubjectLabels(const CObjectID& subject, const QString& label);
    // Case-insensitive label match; an empty label matches nobody.
    virtual ObjectIds FindSubjectsByLabel(const QString& label);
    virtual oleauto::Variant GetSubjectDetailValue(const CObjectID& subject, const CObjectID& field);
    virtual void SetSubjectDetails(const CObjectID& subject, const DetailValues& details);
    // An empty value clears the field; an equal value or a field that is no subject field
    // changes nothing.
    virtual void SetSubjectDetailValue(const CObjectID& subject, const CObjectID& field, const oleauto::Variant& value);
    // Case-insensitive match on the unique-key field.
    virtual ObjectIds FindSubjectsByUniqueValue(const QString& value);
    // Last, first and middle name separated by TABs, with spaces, dots and hyphens removed.
    virtual QString GetSubjectNameKey(const CObjectID& subject);

    // A subject's folders: its home folder (at most one), the folders it is a member of, and
    // the folders it has a relationship with (each with a text).
    virtual void SetSubjectHomeFolder(const CObjectID& subject, const CObjectID& folder);
    virtual CObjectID GetSubjectHomeFolder(const CObjectID& subject);
    bool HasSubjectHomeFolder(const CObjectID& subject);
    // The empty folder gives the subjects without home folder.
    virtual ObjectIds GetSubjectsOfHomeFolder(const CObjectID& folder);
    ObjectIds GetSubjectsWithoutFolder();
    // Subjects that live in the folder (home folder) plus those that are members of it.
    virtual ObjectIds GetSubjectsInFolder(const CObjectID& folder);
    // An empty folder does nothing.
    virtual void AddSubjectFolder(const CObjectID& subject, const CObjectID& folder);
    virtual bool IsSubjectInFolder(const CObjectID& subject, const CObjectID& folder);
    // Leaving the home folder also clears it.
    virtual void RemoveSubjectFolder(const CObjectID& subject, const CObjectID& folder);
    // Read from storage on every call, in stored order.
    virtual ObjectIds ListSubjectFolders(const CObjectID& subject);
    // The home folder and the member folders.
    virtual ObjectIds GetSubjectAllFolders(const CObjectID& subject);
    virtual void AddSubjectRelationshipFolder(const CObjectID& subject, const CObjectID& folder);
    virtual void SetSubjectRelationship(const CObjectID& subject, const CObjectID& folder, const QString& text);
    virtual bool HasSubjectRelationship(const CObjectID& subject, const CObjectID& folder);
    virtual QString GetSubjectRelationship(const CObjectID& subject, const CObjectID& folder);
    virtual void RemoveSubjectRelationship(const CObjectID& subject, const CObjectID& folder);
    virtual void RemoveSubjectRelationships(const CObjectID& subject);
    // The relationship folders read afresh, in storage order.
    virtual ObjectIds ListSubjectRelationshipFolders(const CObjectID& subject);
    virtual ObjectIds GetSubjectRelationshipFolders(const CObjectID& subject);
    virtual ObjectIds GetFolderRelationshipSubjects(const CObjectID& folder);
    // The subjects the text names in the folder: by relationship text, else by label among
    // the folder's home subjects, else by label alone.
    ObjectIds FindSubjectsByRelationship(const CObjectID& folder, const QString& text);

    // The images matched with a subject and the subject selections, alike for every back end
    // (document/subjects/thedocumentimpl_subjectimages.cpp): built on the subject's matches
    // (GetImagesMatchedWithSubject, in their order) and their records; an image is the one at
    // its match's number among the individual images. Without matches nothing is found.
    bool HasSubjectMatchedImage(const CObjectID& subject);
    // Counted from the last match back to the primary one, when there is one.
    SubjectMatchSummary GetSubjectMatchSummary(const CObjectID& subject);
    // The primary match's image, searched from the front when the primary image comes first
    // and from the back otherwise; without a primary match the image of the match at that
    // end. Empty when that match has no image.
    CObjectID GetSubjectPrimaryImage(const CObjectID& subject);
    // By image number, each number once.
    ObjectIds GetSubjectMatchedImages(const CObjectID& subject);
    void ClearSubjectPrimaryImage(const CObjectID& subject);
    // The included folders' members (the empty id: every subject; folders the job does not
    // hold: none) and the included subjects the job holds, less the excluded folders' members
    // and the excluded subjects; and those of them without a matched image.
    SubjectSelection SelectSubjects(const ObjectIds& includeFolders, const ObjectIds& excludeFolders,
                                    const ObjectIds& includeSubjects, const ObjectIds& excludeSubjects);

    // --- Families (document/details/thedocumentimpl_families.cpp) -----------------------
    // The families of the job, their sets, members and folders. The defaults answer as a job
    // without families and store nothing; a back end that keeps families fires, after each
    // change it stored, the change's events (document/details/familyevents.h): the specific
    // one, then FamilyEvent where the change concerns the families' lists. An empty set or
    // folder id means none.
    virtual ObjectIds GetFamilySets();
    // A new set record with the name, stored by AddFamilySet.
    virtual CObjectID CreateFamilySet(const QString& name);
    // AddFamilySetEvent.
    virtual CObjectID AddFamilySet(const CFamilySetInfo& record);
    // RemoveFamilySetEvent.
    virtual void RemoveFamilySet(const CObjectID& set);
    // RenameFamilySetEvent.
    virtual void RenameFamilySet(const CObjectID& set, const QString& name);
    virtual QString GetFamilySetName(const CObjectID& set);
    // A default-constructed record for an unknown set id.
    virtual CFamilySetInfo GetFamilySetInfo(const CObjectID& set);
    // A new random key, stored; no event.
    virtual QString RenewFamilySetKey(const CObjectID& set);
    virtual QString GetFamilySetKey(const CObjectID& set);
    virtual CObjectID FindFamilySetByKey(const QString& key);
    // A new record with the name and values, stored by AddFamily.
    virtual CObjectID CreateFamily(const CObjectID& set, const CObjectID& folder, const QString& name,
                                   const DetailValues& details);
    // Stores the record in the set with the home folder, stamping a record without stamp.
    // AddFamilyEvent, FamilyEvent.
    virtual CObjectID AddFamily(const CFamilyData& record, const CObjectID& set, const CObjectID& folder);
    // Removes the family with its set link and members. RemoveFamilyEvent, FamilyEvent.
    virtual void RemoveFamily(const CObjectID& family);
    // Nothing when the family is in the set already. MoveFamilyEvent, FamilyEvent.
    virtual void MoveFamilyToSet(const CObjectID& family, const CObjectID& set);
    virtual ObjectIds GetFamilies();
    // The empty set gives the families without a set.
    virtual ObjectIds GetFamiliesInSet(const CObjectID& set);
    virtual CObjectID GetFamilySetOf(const CObjectID& family);
    // A copy of the family's record.
    virtual CFamilyData GetFamilyInfo(const CObjectID& family);
    virtual std::string GetFamilyGID(const CObjectID& family);
    virtual CObjectID FindFamilyByGID(const std::string& gid);
    // The key, which a back end that makes keys on demand makes first.
    virtual QString GetOrMakeFamilyKey(const CObjectID& family);
    virtual QString RenewFamilyKey(const CObjectID& family);
    // ChangeFamilyEvent, FamilyEvent.
    virtual void SetFamilyKey(const CObjectID& family, const QString& key);
    virtual CObjectID FindFamilyByKey(const QString& key);
    virtual QString GetFamilyLabel(const CObjectID& family);
    // An empty label removes the family's label. ChangeFamilyEvent, FamilyEvent.
    virtual void SetFamilyLabel(const CObjectID& family, const QString& label);
    // The families whose label equals the text ignoring case; none for the empty text.
    virtual ObjectIds FindFamiliesByLabel(const QString& label);
    // Those of FindFamiliesByLabel whose home folder is the folder; all of them when none is.
    ObjectIds FindFamiliesByLabelInFolder(const CObjectID& folder, const QString& label);
    // The empty value when the family has none for the field.
    virtual oleauto::Variant GetFamilyDetailValue(const CObjectID& family, const CObjectID& field);
    // Replaces all of the family's values. ChangeFamilyEvent.
    virtual void SetFamilyDetails(const CObjectID& family, const DetailValues& details);
    // Nothing when the family has the value already or the field is no family field.
    // ChangeFamilyEvent.
    virtual void SetFamilyDetailValue(const CObjectID& family, const CObjectID& field, const oleauto::Variant& value);
    // Case-insensitive lookup of families by the value of their unique-key field.
    virtual ObjectIds FindFamiliesByUniqueValue(const QString& value);
    virtual std::set<QString> GetFamilyTags(const CObjectID& family);
    // Replaces the family's tags. FamilyTagsEvent, FamilyEvent.
    virtual void SetFamilyTags(const CObjectID& family, const std::set<QString>& tags);

    // The members' subject ids. Each change: FamilyItemsEvent, FamilyEvent.
    virtual ObjectIds GetFamilyMembers(const CObjectID& family);
    // A second call keeps one link.
    virtual void AddFamilyMember(const CObjectID& family, const CObjectID& subject);
    virtual void RemoveFamilyMember(const CObjectID& family, const CObjectID& subject);
    // An empty record when none is stored.
    virtual CFamilyMember GetFamilyMember(const CObjectID& family, const CObjectID& subject);
    // A responsible record takes the responsibility from every other member.
    virtual void SetFamilyMembersOrder(const CObjectID& family, const CObjectID& subject, const CFamilyMember& member);
    virtual ObjectIds GetFamiliesOfSubject(const CObjectID& subject);
    // The subject's families in the set (the empty set: without one), by name and then id,
    // compared with case.
    ObjectIds GetFamiliesOfSubjectInSet(const CObjectID& subject, const CObjectID& set);
    // The first of the subject's families without a set; empty when none.
    CObjectID GetSubjectFamily(const CObjectID& subject);
    bool SubjectHasFamily(const CObjectID& subject);

    // A family's home folder (at most one) and its further folders, independent of each other.
    // FamilyFolderEvent.
    virtual void SetFamilyHomeFolder(const CObjectID& family, const CObjectID& folder);
    virtual CObjectID GetFamilyHomeFolder(const CObjectID& family);
    bool HasFamilyHomeFolder(const CObjectID& family);
    // The families the folder is home to; the empty folder gives those without home folder.
    virtual ObjectIds GetFamiliesInFolder(const CObjectID& folder);
    ObjectIds GetFamiliesWithoutFolder();
    // An empty folder does nothing. FamilyAddFolderEvent, FamilyFolderEvent, FamilyEvent,
    // FolderEvent.
    virtual void AddFamilyFolder(const CObjectID& family, const CObjectID& folder);
    virtual bool IsFamilyInFolder(const CObjectID& family, const CObjectID& folder);
    // Leaving the home folder also clears it.
    // FamilyRemoveFolderEvent, FamilyFolderEvent, FamilyEvent, FolderEvent.
    virtual void RemoveFamilyFolder(const CObjectID& family, const CObjectID& folder);
    // The further folders.
    virtual ObjectIds GetFamilyFolders(const CObjectID& family);

    // --- Orders and offer (document/thedocumentimpl_orders.cpp) -------------------------
    // The job's products, price offer, orders and order-item identifications. The defaults
    // answer as a job without any of them and store nothing. None of these raises an event
    // unless it says so.
    // The first product with exactly this key; the empty record when none has it.
    virtual ProductRecord GetProduct(const QString& productKey);
    virtual ProductList GetOrderedProducts();
    virtual void SaveProduct(const ProductList& products);
    virtual OfferRecord GetOffer();
    // True once stored; the keys say where the job database files the offer.
    virtual bool SaveOffer(const OfferRecord& offer, const OfferScopeKeys& keys);
    virtual QString GetOfferDescription(const QString& offerKey);
    // The texts of a package of the job's offer, by package key; the four getters each give
    // one of the texts GetPackageTexts finds.
    virtual QString GetPackageCode(const QString& packageKey);
    virtual QString GetPackageName(const QString& packageKey);
    virtual QString GetPackageLabel(const QString& packageKey);
    virtual std::int32_t GetPackageSequence(const QString& packageKey);
    virtual PackageTexts GetPackageTexts(const QString& packageKey);
    // A valid amount of 0 by default.
    virtual COleCurrency GetPackageSellPrice(const QString& packageKey, std::int32_t number);

    // The keys of every order, in the order list's order.
    virtual QStringList GetOrderIds();
    // The keys of the orders the orders filter lets through (ordersfilter.h); none by default.
    virtual QStringList GetFilteredOrderIds();
    // An empty record (source -1) when no order has the key.
    virtual OrderRecord GetOrder(const QString& orderKey);
    // An empty item (no target) when no order holds the item key.
    virtual OrderItem GetOrderItem(const QString& orderItemKey);
    // Both raise ProcessOrdersBeginEvent before and ProcessOrdersEndEvent after the change.
    virtual void InsertOrder(const OrderRecord& order);
    virtual void DeleteOrder(const QString& orderKey);
    // The items assigned to the object, each with its order's key, of the orders whose
    // source group and source variant are in the lists (an empty list takes every one).
    virtual OrderItemsWithOrders GetObjectOrderItems(const CObjectRef& object, const QList<std::int32_t>& sourceGroups,
                                                     const QList<std::int32_t>& sourceVariants);
    // "[code] (options) x copies" per package and options, joined by " / ": the object's
    // items of orders of the order set ("*" every set, "" none), and one order's items.
    virtual QString GetOrdersText(const CObjectRef& object, const QString& orderSetFilter);
    virtual QString GetOrderText(const QString& orderKey);

    // Order keys and row ids, and the texts and packages of stored orders: an unknown id or
    // key gives the empty text; the defaults know none.
    virtual QString OrderKeyFromId(const QString& orderId);
    virtual QString OrderItemKeyFromId(const QString& orderItemId);
    virtual QString OrderIdFromKey(const QString& orderKey);
    virtual QString OrderItemIdFromKey(const QString& orderItemKey);
    // Sets one named text of the order's item (names compare without case) and raises
    // OrderItemChangedEvent; an item the order does not hold changes nothing.
    virtual void SetOrderItemText(const QString& orderKey, const QString& orderItemKey, const QString& name,
                                  const QString& value);
    // Whether the job's offer has the package of every item (codes compare without case);
    // true by default and for an empty list.
    virtual bool CheckPreOrderPackages(const PreOrderItemList& items);

    // Remembers that the identification key stands for the object.
    virtual void AddIdentifiedLookup(const QString& key, const CObjectRef& object);
    virtual IdentifiedLookupMap GetIdentifiedLookups();
    // The job objects that may be the one the identification names; none by default (a
    // back end without them has nothing to offer).
    virtual std::unique_ptr<COrderItemIdentifyIterator> GetIdentifyCandidates(
        const COrderItemIdentifiyObject& identification);
    // Assigns the item to the object and raises OrderItemIdentifiedEvent; an item key that
    // no order holds changes nothing and raises nothing.
    virtual void IdentifyOrderItem(const QString& orderItemKey, std::int32_t identificationStatus,
                                   const CObjectRef& object);

    // --- Retouch queue (document/thedocumentimpl_retouches.cpp) -------------------------
    // The requests to retouch and the pending mark of subjects, families and folders. The
    // defaults keep no queue: nothing is listed, locked or finished, nothing is pending.
    // The requests the job's ordered retouch products call for and the queue lacks.
    virtual void CreateOrderRetouches();
    // By the filter bits of retouchrecord.h, in date order.
    virtual RetouchList GetRetouches(std::int32_t flags);
    // The lock code of the request now locked for the user; empty when none was. Without
    // force only a waiting request is locked.
    virtual QString LockRetouch(const QString& retouchId, const QString& user, bool force);
    // Completes or releases the request locked with the code; false when no request matched.
    virtual bool FinishRetouch(const QString& retouchId, const QString& lockCode, bool complete);
    virtual void SetRetouchPending(const CObjectRef& object, bool pending, bool completed);
    virtual bool GetRetouchPending(const CObjectRef& object);
    // --- Order sets and pre-orders (document/thedocumentimpl_preorders.cpp) --------------
    // Pre-orders are kept per object (a subject, family or folder), order set and customer;
    // the empty order set id means no set, the empty customer id no customer. The defaults
    // answer as a job without order sets and pre-orders, store nothing and raise no event.
    // A back end that keeps them raises AddOrderSetEvent, RenameOrderSetEvent,
    // RemoveOrderSetEvent and MoveOrderSetEvent for the order-set changes and
    // ObjectOrderChangeEvent for each change of an object's pre-orders (orderevents.h).
    using OrderSetIds = std::vector<CObjectID>;
    using ObjectRefs = std::vector<CObjectRef>;
    // The job's order sets in id order, never the empty id.
    virtual OrderSetIds GetOrderSetIds();
    // The id of the new set.
    virtual CObjectID AddOrderSet(const QString& name);
    // Every pre-order of the source set goes to the target set.
    virtual void MoveOrderSet(const CObjectID& target, const CObjectID& source);
    virtual void RemoveOrderSet(const CObjectID& orderSet);
    virtual void RenameOrderSet(const CObjectID& orderSet, const QString& name);
    // Empty for a set the job does not have.
    virtual QString GetOrderSetName(const CObjectID& orderSet);
    // The object's pre-orders of the set give way to one new pre-order of the items; its id.
    // This default deletes them (DeletePreOrders) and adds the new one (AddPreOrder).
    virtual CObjectID ReplacePreOrders(const CObjectRef& object, const PreOrderItemList& items,
                                       const CObjectID& customer, const CObjectID& orderSet);
    // Stores a new pre-order of the items and returns its id; a failure passes on and
    // stores nothing.
    virtual CObjectID AddPreOrder(const CObjectRef& object, const PreOrderItemList& items, const CObjectID& customer,
                                  const CObjectID& orderSet);
    // Every pre-order of the object, by order set and customer.
    virtual PreOrderGroupMap GetObjectPreOrders(const CObjectRef& object);
    // The object's pre-orders under the set and customer.
    virtual PreOrderMap GetPreOrders(const CObjectRef& object, const CObjectID& customer, const CObjectID& orderSet);
    // The objects with pre-orders in the set.
    virtual ObjectRefs GetPreOrderedObjects(const CObjectID& orderSet);
    // The object's pre-orders of the set, of every customer.
    virtual void DeletePreOrders(const CObjectRef& object, const CObjectID& orderSet);
    virtual bool HasPreOrders(const CObjectRef& object, const CObjectID& orderSet);
    // The pre-order of the id takes the items in place of its own.
    virtual void UpdatePreOrder(const CObjectID& preOrder, const PreOrderItemList& items);
    // Whether the set still has pre-orders no order has been made from; false by default.
    virtual bool HasOpenPreOrders(const CObjectID& orderSet);

    // --- Products of an object's orders (orders/orderedproducts.h) ----------------------
    // The items with their package lines as components; this default hands back a copy of
    // the list.
    virtual PreOrderItemList ExpandPackageItems(const PreOrderItemList& items);
    // The copies the object's orders ask for of the product type (1 portrait, 2 composite,
    // 3 group), by template text and by sub-type and version.
    virtual TemplateCopies GetOrderedTemplates(const CObjectRef& object, std::int32_t productType) = 0;
    virtual OptionCopies GetOrderedProductOptions(const CObjectRef& object, std::int32_t productType) = 0;

    // --- Selection and properties -------------------------------------------------------
    virtual bool CanFindImage();
    virtual bool FindImage();
    virtual bool CanFindSubject();
    virtual bool FindSubject();
    virtual bool CanEditDraftSize();
    virtual bool EditDraftSize(std::int32_t imageSet);
    virtual void SetTemplateFolder(const QString& path) = 0;
    virtual QString GetTemplateFolder() = 0;
    // The job's free text; the default keeps none.
    virtual QString GetJobNotes();
    virtual void SetJobNotes(const QString& notes);
    // Whether the notes are shown, read only, once a job has opened; the default never asks.
    virtual bool ShowsNotesOnOpen();
    // The back end's own properties dialog over the parent and the storage of what the user
    // changed; the default has no properties to show.
    virtual void EditProperties(QWidget* parent);

    // --- Entities -----------------------------------------------------------------------
    // What the info sources and the object model read of the job's details, folders,
    // families, subjects, images and graphics (thedocumentimpl_entities.cpp). The defaults
    // answer as a job without any: an empty field set, no values, no objects (empty texts,
    // false), an empty search; graphics only from files.
    virtual const DetailFieldSet& GetDetailFieldSet();
    // The job-level detail values.
    virtual DetailValues GetJobDetails();
    // Stores one job-level value of the field; the default keeps no values.
    virtual void SetJobDetailValue(const CObjectID& /*field*/, const oleauto::Variant& /*value*/) {}
    virtual bool FolderExists(const CObjectID& folder);
    virtual QString GetFolderName(const CObjectID& folder);
    virtual QString GetFolderKey(const CObjectID& folder);
    virtual DetailValues GetFolderDetails(const CObjectID& folder);
    // Renames the folder and fires RenameFolderEvent and FolderEvent.
    virtual void RenameFolder(const CObjectID& folder, const QString& name);

    // --- Folders (thedocumentimpl_folders.cpp) ------------------------------------------
    // The folder tree of the job. An empty parent is the root. Each change is stored first,
    // then announced: its own event, then FolderEvent (the detail setters announce
    // FolderChangedEvent alone). The defaults answer as a job without folders and store
    // nothing.
    // A new record with the name and details, added under the parent (AddFolder).
    virtual CObjectID CreateFolder(const CObjectID& parent, const QString& name, const DetailValues& details);
    // Stores the record under the parent and returns its new id; the record's own key, global
    // id and stamp are kept when it has them. AddFolderEvent.
    virtual CObjectID AddFolder(const CFolderData& record, const CObjectID& parent);
    // RemoveFolderEvent.
    virtual void RemoveFolder(const CObjectID& folder);
    // Nothing happens when the parent stays the same; no check of the tree (CanMoveFolder).
    // MoveFolderEvent.
    virtual void MoveFolder(const CObjectID& folder, const CObjectID& newParent);
    // Whether the folder may go under the target: not under itself or anything below it,
    // and not under the parent it has already.
    bool CanMoveFolder(const CObjectID& folder, const CObjectID& target);
    virtual std::vector<CObjectID> GetFolders();
    virtual std::vector<CObjectID> GetChildFolders(const CObjectID& parent);
    std::vector<CObjectID> GetRootFolders();
    // Empty id when the folder is at the top level or does not exist.
    virtual CObjectID GetFolderParent(const CObjectID& folder);
    // A copy of the folder's record.
    virtual CFolderData GetFolderInfo(const CObjectID& folder);
    virtual std::string GetFolderGid(const CObjectID& folder);
    // Empty when no folder has the global id (the key).
    virtual CObjectID FindFolderByGid(const std::string& gid);
    virtual CObjectID FindFolderByKey(const QString& key);
    // The key, which a back end that makes keys on demand makes first.
    virtual QString GetOrMakeFolderKey(const CObjectID& folder);
    // Replaces the folder's key with a freshly generated random one; returns the new key.
    virtual QString RenewFolderKey(const CObjectID& folder);
    // ChangeFolderEvent.
    virtual void SetFolderKey(const CObjectID& folder, const QString& key);
    // The empty value when the folder has none for the field.
    virtual oleauto::Variant GetFolderDetailValue(const CObjectID& folder, const CObjectID& field);
    // Replaces all of the folder's values. FolderChangedEvent.
    virtual void SetFolderDetails(const CObjectID& folder, const DetailValues& details);
    // Nothing when the folder has the value already. FolderChangedEvent.
    virtual void SetFolderDetailValue(const CObjectID& folder, const CObjectID& field, const oleauto::Variant& value);
    virtual std::set<QString> GetFolderTags(const CObjectID& folder);
    // Replaces the folder's tags. FolderTagsEvent.
    virtual void SetFolderTags(const CObjectID& folder, const std::set<QString>& tags);
    // The online masks (folderonline.h). FolderChangedEvent.
    virtual std::uint32_t GetFolderExcludeOnline(const CObjectID& folder);
    virtual void SetFolderExcludeOnline(const CObjectID& folder, std::uint32_t mask);
    virtual std::uint32_t GetFolderPresentOnline(const CObjectID& folder);
    virtual void SetFolderPresentOnline(const CObjectID& folder, std::uint32_t mask);
    virtual bool FamilyExists(const CObjectID& family);
    virtual QString GetFamilyName(const CObjectID& family);
    virtual QString GetFamilyKey(const CObjectID& family);
    virtual DetailValues GetFamilyDetails(const CObjectID& family);
    // Renames the family and fires RenameFamilyEvent and FamilyEvent.
    virtual void RenameFamily(const CObjectID& family, const QString& name);
    virtual bool SubjectExists(const CObjectID& subject);
    virtual QString GetSubjectKey(const CObjectID& subject);
    virtual DetailValues GetSubjectDetails(const CObjectID& subject);
    virtual QString GetImageKey(const CObjectID& image);
    // The name of the image's file, with or without its extension; the stored path of an
    // image without a file.
    virtual QString GetImageName(const CObjectID& image, bool withExtension);
    // The subjects whose key, names or home folder begin with the text.
    virtual std::shared_ptr<LookupSubjectQuery> FindSubjects(const QString& text);
    // The graphic of the key, with its full-size bitmap or the copy kept for display; a key
    // that is no graphic of the job is taken as a file name (GetFileGraphic). An empty
    // graphic (kind 0) when nothing is found.
    virtual CGraphicEntry GetGraphic(const QString& key, bool withBitmaps);
    // Stores the graphic in the job, with the source it was read from (may be empty), and
    // returns its key; the default keeps no graphics and answers an empty key.
    // (document/subjects/thedocumentimpl_graphics.cpp, like the four below.)
    virtual QString AddGraphic(const CGraphic& graphic, const QString& source);
    // Lets the job forget the graphic of the key; the default, and a job that keeps every
    // graphic it was given, does nothing.
    virtual void RemoveGraphic(const QString& key);
    // The source text stored with the graphic of the key, and the full path of its file;
    // empty when there is none (the default).
    virtual QString GetGraphicSource(const QString& key);
    virtual QString GetGraphicSourcePath(const QString& key);
    // The keys of all the job's graphics; none by default.
    virtual QList<QString> GetGraphicKeys();
    // The full path of an existing file of the name: the default finds absolute paths only.
    virtual QString LocateGraphicFile(const QString& name);
    // LocateGraphicFile of the name, else of the name with ".JPG", ".JPEG", ".PNG" or ".TIF"
    // appended, in this order; empty when none exists.
    QString LocateFieldFile(const QString& name);
    // The picture of the file that the name locates (LocateFieldFile): a bitmap, else a
    // vector drawing, else an empty graphic. Kept by name in a cache per mode (16 names each)
    // and read again when the file's last-write time changed.
    CGraphicEntry GetFileGraphic(const QString& name, bool withBitmaps);

    // --- Detail definitions, tag codes, job values and tags (thedocumentimpl_details.cpp) ---
    // Store one level's definitions: a back end gives new definitions their ids and fires the
    // level's event (DetailFileFieldsChangedEvent and its siblings). The defaults keep nothing.
    virtual void SetJobDetailFields(const DetailFields& fields);
    virtual void SetFolderDetailFields(const DetailFields& fields);
    virtual void SetSubjectDetailFields(const DetailFields& fields);
    virtual void SetFamilyDetailFields(const DetailFields& fields);
    virtual void SetImageDetailFields(const DetailFields& fields);
    // Store one level's tag codes; no event. The defaults keep nothing.
    virtual void SetFolderTagCodes(const DetailTagCodes& codes);
    virtual void SetSubjectTagCodes(const DetailTagCodes& codes);
    virtual void SetFamilyTagCodes(const DetailTagCodes& codes);
    virtual void SetImageTagCodes(const DetailTagCodes& codes);
    // Runs the installed detail fields sheet (DetailFieldsSheet) on the parent over the field
    // set and stores what the user changed (StoreEditedDetailFields); true when anything
    // changed. Without an installed sheet nothing is shown (a warning is logged).
    virtual bool EditDetailFields(QWidget* parent);
    // Replaces all of the job's values and fires ChangeFileEvent; the default keeps nothing.
    virtual void SetJobDetails(const DetailValues& values);
    // The job's tags; the default keeps none.
    virtual std::set<QString> GetJobTags();
    virtual void SetJobTags(const std::set<QString>& tags);

    // --- Backgrounds (document/subjects/thedocumentimpl_backgrounds.cpp) -----------------
    // The pictures chroma-keyed images are composed onto. A background has an id, a key that
    // identifies its content (the bitmap key unless the caller gives one; an empty key is a
    // key), a code (its display name, as a rule its file's name), a draft bitmap for screens
    // and the full bitmap for output. Adding content whose key the job has gives the existing
    // background. The defaults answer as a job without backgrounds and keep nothing.
    using BackgroundKeyMap = std::map<QString, CObjectID>;
    // Encoded picture bytes (PNG or JPEG); source is a file path or name kept where the
    // back end keeps one.
    virtual CObjectID AddBackgroundImage(const QString& key, const QString& code, const QString& source,
                                         const QByteArray& bytes);
    // No key: the key is made from the bitmap.
    virtual CObjectID AddBackground(qyvImage::IImage* bitmap, const QString& code, const std::optional<QString>& key);
    // The draft: kind 0 as stored, kinds 2 and 4 as processed for display, others raise
    // CMyException E_UNEXPECTED; none when the background cannot be had.
    virtual ImageBitmap GetBackgroundBitmap(const CObjectID& background, std::int32_t kind);
    // Full-size bitmap. Throws CMyException: E_CANNOT_FIND_IMAGE_FILE if it is missing,
    // E_CANNOT_OPEN_IMAGE_FILE if it cannot be read.
    virtual ImageBitmap LoadBackgroundBitmap(const CObjectID& background);
    virtual void RemoveBackground(const QString& key);
    // Each empty for an id without a background.
    virtual QString GetBackgroundCode(const CObjectID& background);
    virtual QString GetBackgroundKey(const CObjectID& background);
    virtual std::vector<CObjectID> GetBackgrounds();
    // Each empty when none; the code compares exactly.
    virtual CObjectID FindBackgroundByCode(const QString& code);
    virtual CObjectID FindBackgroundByKey(const QString& key);
    virtual BackgroundKeyMap GetBackgroundKeyMap();

    // --- Masks (document/images/thedocumentimpl_masks.cpp) -------------------------------
    // Bitmaps the job keeps once and its images share: an image names one mask and switches
    // it on or off. A mask is known by its content, so adding an equal picture again gives
    // the mask already kept, whose code stays. Each mask has a draft and the full bitmap. The
    // defaults answer as a job without masks and keep nothing.
    virtual CObjectID AddMask(qyvImage::IImage* bitmap, const QString& code);
    // The draft or the full bitmap, turned counter-clockwise by 1 to 3 quarter turns for an
    // image orientation of 1 to 3 (other orientations leave it as stored); none when the
    // job has no such bitmap. The bitmap is shared with a cache: callers must not change it.
    virtual ImageBitmap GetMaskBitmap(const CObjectID& mask, std::int32_t orientation, bool full);
    virtual void RemoveMask(const CObjectID& mask);
    // Empty for an id that is no mask of the job.
    virtual QString GetMaskCode(const CObjectID& mask);
    virtual std::vector<CObjectID> GetMasks();
    // The mask the image names through GetMaskBitmap with the image's orientation; none while
    // its mask is off or it names none. Kind 1 asks for the full bitmap.
    ImageBitmap GetImageMaskBitmap(const CObjectID& image, std::int32_t kind) override;

    // --- Colour settings (document/subjects/thedocumentimpl_colorprofiles.cpp) ---------
    // Each image set (-2 individual, -1 group images) has a colour space: 0 none set, -1
    // colour management off for the set, 1 to 9 a built-in space, -2 an ICC profile kept with
    // the job. Every stored change emits icmChanged. The defaults answer as a job without
    // colour settings and keep nothing.
    virtual std::int32_t GetImageColorSpace(std::int32_t imageSet);
    // False, changing nothing, for 0 and -2.
    virtual bool SetImageColorSpace(std::int32_t colorSpace, std::int32_t imageSet);
    // Hands the set's profile to the sink in pieces of at most kColorProfileChunkSize bytes;
    // false when the set holds no profile or the sink stopped.
    virtual bool ReadImageColorProfile(ColorProfileStreamOut& sink, std::int32_t imageSet);
    // Stores the profile file the text names (StoreColorProfileFile) through the source
    // overload; false, changing nothing, when the file cannot be had.
    virtual bool SetColorProfile(const QString& file, std::int32_t imageSet);
    // Stores the source's bytes as the set's profile; false, storing nothing, when the source
    // fails.
    virtual bool SetColorProfile(ColorProfileStreamIn& source, std::int32_t imageSet);

    // --- Group pages (document/subjects/thedocumentimpl_groups.cpp) ----------------------
    // The defaults answer as a job without group pages: no ids, empty records, setters that
    // keep nothing. Ids come back each once, in CObjectID order.
    virtual std::vector<CObjectID> GetGroups();
    // The new page's id; fires AddGroupEvent.
    virtual CObjectID AddGroup(const CObjectID& folder, const GroupInfo& info, const CGroupVersions& versions,
                               const CGroupCopies& copies, const CGroupImages& images);
    virtual void RemoveGroup(const CObjectID& group);
    bool HasFolderGroup(const CObjectID& folder);
    virtual CObjectID GetGroupFolder(const CObjectID& group);
    virtual CObjectID GetFolderGroup(const CObjectID& folder);
    virtual QString GetOrMakeGroupKey(const CObjectID& group);
    virtual QString RenewGroupKey(const CObjectID& group);
    virtual QString GetGroupKey(const CObjectID& group);
    virtual CObjectID FindGroupByKey(const QString& key);
    virtual GroupInfo GetGroupInfo(const CObjectID& group);
    virtual void SetGroupDescription(const CObjectID& group, const GroupInfo& info);
    virtual CGroupImages GetGroupImages(const CObjectID& group);
    virtual void SetGroupImages(const CObjectID& group, const CGroupImages& images);
    virtual CGroupNames GetGroupNames(const CObjectID& group);
    virtual void SetGroupNames(const CObjectID& group, const CGroupNames& names);
    virtual CGroupCopies GetGroupCopies(const CObjectID& group);
    virtual void SetGroupCopies(const CObjectID& group, const CGroupCopies& copies);
    virtual CGroupVersions GetGroupVersions(const CObjectID& group);
    virtual void SetGroupVersions(const CObjectID& group, const CGroupVersions& versions);
    // Group pages that include the image.
    virtual std::vector<CObjectID> GetImageGroups(const CObjectID& image);
    virtual std::vector<CObjectID> GetGroupImageIds(const CObjectID& group);
    // The description, else the folder's name, else empty.
    QString GetGroupName(const CObjectID& group);
    // The names of the page's folder and its ancestors, outermost first, joined by ", ".
    QString GetGroupTitle(const CObjectID& group);
    // Takes every entry of the image out of every page that holds it (SetGroupImages per
    // page, also when nothing was taken out).
    void RemoveImageFromGroups(const CObjectID& image);
    // The pages a subject belongs to through its names, its home folder's chain and its
    // member folders; the job file keeps no such relation and answers none.
    virtual std::vector<CObjectID> GetSubjectGroupsOfSubType(const CObjectID& subject, const QString& subType);
    virtual std::vector<CObjectID> GetSubjectGroups(const CObjectID& subject);

    // --- Aspect ratios (document/images/aspectratios.h) ---------------------------------
    // The crop guides, trim and head guides of an image type (-2 individual, -1 group images;
    // the program's callers pass -1). The reference stays the back end's and stays valid
    // until the job is opened, closed or refreshed. A stored change fires
    // AspectRatiosChangeEvent.
    virtual const AspectRatioSet& GetAspectRatios(std::int32_t imageType) = 0;
    virtual void SetAspectRatios(std::int32_t imageType, const AspectRatioSet& set) = 0;
    // The user edits the job's guides in the dialog over the parent; solidLines is the
    // program's guide style, shown and handed back as the user left it. True when confirmed
    // and stored.
    virtual bool EditAspectRatios(QWidget* parent, bool& solidLines) = 0;

    // --- Poses of matched images (document/thedocumentimpl_imageposes.cpp) --------------
    // The first of the images matched with the folder (subject, family) whose poses hold the
    // pose, numbers compared by value and texts without case; empty when none does.
    CObjectID FindFolderImageWithPose(const CObjectID& folder, const QString& pose);
    CObjectID FindSubjectImageWithPose(const CObjectID& subject, const QString& pose);
    CObjectID FindFamilyImageWithPose(const CObjectID& family, const QString& pose);
    // What the match's poses belong to: its folder, subject or family; kind 0 for a match
    // with a free text or none.
    MatchTargetRef GetPoseOwner(const CObjectID& match);
    // The matches of the owner (a folder, subject or family; none for anything else).
    ObjectIds GetImagesMatchedWith(const MatchTargetRef& owner);
    // The first image of the owner's matches whose poses hold the pose.
    CObjectID FindImageWithPose(const MatchTargetRef& owner, const QString& pose);

    // --- Images matched with subjects, families and folders ----------------------------
    // (document/thedocumentimpl_matchedimages.cpp) What the three share, over the owner's
    // matches (GetImagesMatchedWith, in their order): a match is in use when it has an image
    // (HasMatchImage), and its image is the one at its number among the individual images.
    bool HasMatchedImage(const MatchTargetRef& owner);
    // Counted from the last match back to the primary one, when there is one.
    MatchedImagesSummary GetMatchedImagesSummary(const MatchTargetRef& owner);
    // The primary match's image, searched from the front when the primary image comes first
    // and from the back otherwise; without a primary match the image of the match at that
    // end. Empty when that match has no image.
    CObjectID GetMatchedPrimaryImage(const MatchTargetRef& owner);
    // By image number, each number once.
    ObjectIds GetMatchedImages(const MatchTargetRef& owner);
    // The primary flag off on every match of the owner, one after the other.
    void ClearMatchedPrimaryImages(const MatchTargetRef& owner);
    // The union of the poses of GetMatchedImages, numbers first (LessNumberFirst).
    QStringList GetMatchedImagePoses(const MatchTargetRef& owner);
    // The same for one subject, family or folder.
    QStringList GetSubjectImagePoses(const CObjectID& subject);
    bool HasFamilyMatchedImage(const CObjectID& family);
    MatchedImagesSummary GetFamilyImageSummary(const CObjectID& family);
    CObjectID GetFamilyPrimaryImage(const CObjectID& family);
    ObjectIds GetFamilyIndividualImages(const CObjectID& family);
    void ClearFamilyPrimaryImage(const CObjectID& family);
    QStringList GetFamilyImagePoses(const CObjectID& family);
    bool HasFolderImages(const CObjectID& folder);
    MatchedImagesSummary GetFolderImageSummary(const CObjectID& folder);
    CObjectID GetFolderPrimaryImage(const CObjectID& folder);
    ObjectIds GetFolderMatchedImages(const CObjectID& folder);
    void ClearFolderPrimaryImage(const CObjectID& folder);
    QStringList GetFolderImagePoses(const CObjectID& folder);

    // --- Designs ------------------------------------------------------------------------
    // The job's design catalogue, made by the back end on first use and kept.
    CDesigns* Designs();
    virtual CDesigns* GetDesigns() = 0;

    // --- Matches (document/thedocumentimpl_matches.cpp) --------------------------------
    // The matches of individual images with folders, subjects, families or free texts
    // (document/images/matchtarget.h), each named by its match id, in the job's match
    // sequence. The defaults answer as a job without matches: nothing is matched, found or
    // stored, no event is raised, and GetMatchedFolder, GetMatchedSubject and
    // GetMatchedFamily throw CMyException E_FAIL as for a match of another kind. A back end
    // that keeps matches raises the events of document/images/matchevents.h.
    virtual bool HasMatchImage(const CObjectID& match);
    virtual bool IsMatched(const CObjectID& match);
    virtual bool IsMatchedWithFolder(const CObjectID& match);
    virtual bool IsMatchedWithSubject(const CObjectID& match);
    virtual bool IsMatchedWithFamily(const CObjectID& match);
    virtual bool IsMatchedWithText(const CObjectID& match);
    virtual bool IsMatchLocked(const CObjectID& match);
    virtual bool IsPrimaryImage(const CObjectID& match);
    // -1 for a match without image.
    virtual std::int32_t GetMatchImageNumber(const CObjectID& match);
    virtual CObjectID GetMatchImage(const CObjectID& match);
    // CMyException E_FAIL for a match of another kind.
    virtual CObjectID GetMatchedFolder(const CObjectID& match);
    virtual CObjectID GetMatchedSubject(const CObjectID& match);
    virtual CObjectID GetMatchedFamily(const CObjectID& match);
    virtual QString GetMatchText(const CObjectID& match);
    // Whether the image takes part in matching, and its match id (empty when it has none).
    virtual bool IsIndividualImage(const CObjectID& image);
    virtual CObjectID GetImageMatchEntry(const CObjectID& image);

    // Changing one match. Matching with a target keeps the flags and the poses; the empty
    // match id makes a new match for the target.
    virtual void SetMatchText(const CObjectID& match, const QString& text);
    virtual void MatchImageWithFolder(const CObjectID& match, const CObjectID& folder);
    virtual void MatchImageWithSubject(const CObjectID& match, const CObjectID& subject);
    virtual void MatchImageWithFamily(const CObjectID& match, const CObjectID& family);
    virtual void MatchImageWithText(const CObjectID& match, QString text);
    // The target stays, the image link goes.
    virtual void DetachMatchImage(const CObjectID& match);
    // The image link stays, the target goes.
    virtual void UnmatchImage(const CObjectID& match);
    virtual void SetMatchLocked(const CObjectID& match, bool locked);
    virtual void SetPrimaryImage(const CObjectID& match, bool primary);

    // Matching the individual image of the 1-based number; the match's lock goes.
    virtual void UnmatchNumber(std::int32_t number);
    virtual void MatchNumberWithFolder(std::int32_t number, const CObjectID& folder);
    virtual void MatchNumberWithSubject(std::int32_t number, const CObjectID& subject);
    virtual void MatchNumberWithFamily(std::int32_t number, const CObjectID& family);
    virtual void MatchNumberWithText(std::int32_t number, QString text);

    // The whole job.
    virtual bool GetMonitorMismatched();
    virtual void SetMonitorMismatched(bool monitor);
    virtual bool IsMatchTableLocked();
    virtual void SetMatchTableLocked(bool locked);
    // In sequence order.
    virtual ObjectIds GetMatchIds();
    virtual void UnmatchAll();
    // The result carries no information.
    virtual bool RemoveEmptyMatches();
    // True when the match had neither image nor target and was removed.
    virtual bool RemoveEmptyMatch(const CObjectID& match);

    // The matches of one target.
    virtual bool HasImagesMatchedWithSubject(const CObjectID& subject);
    virtual ObjectIds GetImagesMatchedWithSubject(const CObjectID& subject);
    virtual bool HasImagesMatchedWithFamily(const CObjectID& family);
    virtual ObjectIds GetImagesMatchedWithFamily(const CObjectID& family);
    virtual bool HasImagesMatchedWithFolder(const CObjectID& folder);
    virtual ObjectIds GetImagesMatchedWithFolder(const CObjectID& folder);

    // Moving targets along the sequence from the match (the empty id: the end), written
    // once in document/images/matchshift.h over a back end's MatchSequence.
    virtual bool CanShiftMatchesUp(const CObjectID& match);
    virtual bool CanShiftMatchRunUp(const CObjectID& match);
    virtual bool CanShiftMatchesDown(const CObjectID& match);
    virtual bool CanShiftMatchRunDown(const CObjectID& match);
    virtual bool ShiftMatchesUp(const CObjectID& match);
    virtual bool ShiftMatchRunUp(const CObjectID& match);
    virtual bool ShiftMatchesDown(const CObjectID& match);
    virtual bool ShiftMatchRunDown(const CObjectID& match);

    // --- Freeze -------------------------------------------------------------------------
    // Freezes nest; the outermost Freeze fires FileFreezeEvent, the matching Unfreeze fires
    // FileUnfreezeEvent and returns true. The count outlives closing and opening jobs.
    virtual void Freeze(std::int32_t mode);
    virtual bool Unfreeze(std::int32_t mode);

signals:
    void fileClosing();
    void fileClosed();
    void icmChanged();

protected:
    CTheDocument* Document() const { return m_document; }
    // Fires the event on the document's event source; nothing without a document.
    void FireOnDocument(Event& event) const;
    // Stores the sheet's result: first, in the order job, folders, subjects, families and
    // images, each list that differs from the stored one through its level's setter; then, in
    // the order folders, subjects, families and images, each differing tag-code record
    // through its setter, firing that level's tag event; then DetailFieldsChangedEvent when a
    // list differed and DetailTagsChangedEvent when a record did. True when anything differed.
    bool StoreEditedDetailFields(const DetailFieldSet& edited);
    // The local date and time the date and time fields count from.
    virtual QDateTime CurrentDateTime() const;

private:
    CTheDocument* const m_document;
    std::int32_t m_freezeCount = 0;
    // The file-graphic caches without and with bitmaps, made on first use.
    std::shared_ptr<CGraphicsCache> m_fileGraphics[2];
};
