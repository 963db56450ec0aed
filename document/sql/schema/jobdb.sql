-- The job database: every table, column, key and function the program reads and writes,
-- at the program's schema level. Load it into an empty database (see README.md).
--
-- Rows that hold defaults or settings are scoped by SeasonID, WorkspaceID, AccountID and
-- JobID, NULL meaning "any". Rows that belong to a job go with its Jobs row, except the
-- orders and pre-orders, which the program deletes first.
--
-- Layout rules, so that simple loaders can split the file: comment lines start with "--",
-- every statement ends with its delimiter at the end of a line, and DELIMITER lines change
-- the delimiter as the command-line client does.

CREATE TABLE Settings (
    KeyName VARCHAR(64) NOT NULL,
    TextValue TEXT NULL,
    IntegerValue INT NULL,
    FloatValue DOUBLE NULL,
    DateValue DATETIME NULL,
    BlobValue LONGBLOB NULL,
    PRIMARY KEY (KeyName)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE TABLE Seasons (
    SeasonID INT NOT NULL AUTO_INCREMENT,
    Code VARCHAR(64) NOT NULL,
    Description VARCHAR(255) NULL,
    IsActive TINYINT NOT NULL DEFAULT 1,
    IsDefault TINYINT NOT NULL DEFAULT 0,
    PRIMARY KEY (SeasonID)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE TABLE Workspaces (
    WorkspaceID INT NOT NULL AUTO_INCREMENT,
    Code VARCHAR(64) NOT NULL,
    Description VARCHAR(255) NULL,
    IsActive TINYINT NOT NULL DEFAULT 1,
    IsDefault TINYINT NOT NULL DEFAULT 0,
    PRIMARY KEY (WorkspaceID)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE TABLE Accounts (
    AccountID INT NOT NULL AUTO_INCREMENT,
    Code VARCHAR(64) NOT NULL,
    Description VARCHAR(255) NULL,
    IsActive TINYINT NOT NULL DEFAULT 1,
    IsDefault TINYINT NOT NULL DEFAULT 0,
    PRIMARY KEY (AccountID)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- An offer applies to the jobs of its scope (see the scoped rows above); the job dialog
-- offers the active ones of the chosen placement.
CREATE TABLE Offers (
    OfferID INT NOT NULL AUTO_INCREMENT,
    Code VARCHAR(64) NOT NULL,
    Description VARCHAR(255) NULL,
    SeasonID INT NULL,
    WorkspaceID INT NULL,
    AccountID INT NULL,
    JobID INT NULL,
    IsActive TINYINT NOT NULL DEFAULT 1,
    IsDefault TINYINT NOT NULL DEFAULT 0,
    PRIMARY KEY (OfferID),
    KEY Scope (SeasonID, WorkspaceID, AccountID)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- JobKey: the 8-character key that names the job in SQL paths. JobGID: its global id,
-- 22 characters of URL-safe Base64. Auxiliary: the name of the job's auxiliary bitmap
-- file, NULL when its bitmaps live in MySQL tables.
CREATE TABLE Jobs (
    JobID INT NOT NULL AUTO_INCREMENT,
    JobKey CHAR(8) NOT NULL,
    JobGID VARCHAR(64) NULL,
    Name VARCHAR(255) NOT NULL,
    SeasonID INT NULL,
    WorkspaceID INT NULL,
    AccountID INT NULL,
    OfferID INT NULL,
    Auxiliary VARCHAR(255) NULL,
    Notes TEXT NULL,
    IsPrePaid TINYINT NOT NULL DEFAULT 1,
    IsPrimaryImageFirst TINYINT NOT NULL DEFAULT 0,
    IsActive TINYINT NOT NULL DEFAULT 1,
    PRIMARY KEY (JobID),
    UNIQUE KEY JobKey (JobKey),
    KEY Scope (SeasonID, WorkspaceID, AccountID),
    CONSTRAINT Jobs_Season FOREIGN KEY (SeasonID) REFERENCES Seasons (SeasonID),
    CONSTRAINT Jobs_Workspace FOREIGN KEY (WorkspaceID) REFERENCES Workspaces (WorkspaceID),
    CONSTRAINT Jobs_Account FOREIGN KEY (AccountID) REFERENCES Accounts (AccountID),
    CONSTRAINT Jobs_Offer FOREIGN KEY (OfferID) REFERENCES Offers (OfferID)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE TABLE JobSettings (
    JobID INT NOT NULL,
    KeyName VARCHAR(64) NOT NULL,
    TextValue TEXT NULL,
    IntegerValue INT NULL,
    FloatValue DOUBLE NULL,
    DateValue DATETIME NULL,
    BlobValue LONGBLOB NULL,
    PRIMARY KEY (JobID, KeyName),
    CONSTRAINT JobSettings_Job FOREIGN KEY (JobID) REFERENCES Jobs (JobID) ON DELETE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- Folders where files are looked for. Type: 0 auxiliary files, 1 images, 2 graphics,
-- 3 templates, 4 backgrounds. Used: 0 and 1 are read, other values are not.
CREATE TABLE Paths (
    PathID INT NOT NULL AUTO_INCREMENT,
    Type INT NOT NULL,
    Path VARCHAR(1024) NOT NULL,
    Sequence INT NOT NULL DEFAULT 0,
    Used INT NOT NULL DEFAULT 0,
    SeasonID INT NULL,
    WorkspaceID INT NULL,
    AccountID INT NULL,
    JobID INT NULL,
    PRIMARY KEY (PathID),
    KEY TypeSequence (Type, Sequence),
    CONSTRAINT Paths_Season FOREIGN KEY (SeasonID) REFERENCES Seasons (SeasonID),
    CONSTRAINT Paths_Workspace FOREIGN KEY (WorkspaceID) REFERENCES Workspaces (WorkspaceID),
    CONSTRAINT Paths_Account FOREIGN KEY (AccountID) REFERENCES Accounts (AccountID),
    CONSTRAINT Paths_Job FOREIGN KEY (JobID) REFERENCES Jobs (JobID) ON DELETE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- The rendition sizes of the image sets: a sub-sample of an image set (Type -2 individual,
-- -1 group images) lists the sizes in which its images are stored in the auxiliary bitmap
-- store, each with its compression quality. A new job takes the chosen sub-sample, or the
-- set's default: the one marked IsDefault, else the lowest id.
CREATE TABLE SubSamples (
    SubSampleID INT NOT NULL AUTO_INCREMENT,
    Type SMALLINT NOT NULL,
    Description VARCHAR(255) NOT NULL DEFAULT '',
    IsDefault TINYINT NOT NULL DEFAULT 0,
    PRIMARY KEY (SubSampleID),
    KEY Type (Type)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE TABLE SubSampleSizes (
    SubSampleSizeID INT NOT NULL AUTO_INCREMENT,
    SubSampleID INT NOT NULL,
    Size INT NOT NULL,
    Quality INT NOT NULL,
    PRIMARY KEY (SubSampleSizeID),
    UNIQUE KEY SubSampleSize (SubSampleID, Size),
    CONSTRAINT SubSampleSizes_SubSample FOREIGN KEY (SubSampleID) REFERENCES SubSamples (SubSampleID)
        ON DELETE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- Crop guides of an image set, listed by Sequence from 1: Description, X:Y, Color as
-- 0xRRGGBB and IsOn. Rows without a job are the defaults that every job of their scope shows
-- before or after its own; a job's own rows are unique per image set and place, so that
-- storing a list again replaces its rows.
CREATE TABLE AspectRatios (
    AspectRatioID INT NOT NULL AUTO_INCREMENT,
    ImageType INT NOT NULL,
    Sequence SMALLINT NOT NULL,
    Description VARCHAR(255) NULL,
    X INT NOT NULL DEFAULT 1,
    Y INT NOT NULL DEFAULT 1,
    Color INT UNSIGNED NOT NULL DEFAULT 0,
    IsOn TINYINT NOT NULL DEFAULT 1,
    SeasonID INT NULL,
    WorkspaceID INT NULL,
    AccountID INT NULL,
    JobID INT NULL,
    PRIMARY KEY (AspectRatioID),
    UNIQUE KEY JobImageTypeSequence (JobID, ImageType, Sequence),
    CONSTRAINT AspectRatios_Season FOREIGN KEY (SeasonID) REFERENCES Seasons (SeasonID),
    CONSTRAINT AspectRatios_Workspace FOREIGN KEY (WorkspaceID) REFERENCES Workspaces (WorkspaceID),
    CONSTRAINT AspectRatios_Account FOREIGN KEY (AccountID) REFERENCES Accounts (AccountID),
    CONSTRAINT AspectRatios_Job FOREIGN KEY (JobID) REFERENCES Jobs (JobID) ON DELETE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- Trim of an image set (ImageType -2 individual, -1 group images) to X:Y; one row per job
-- and image set, the rows without a job being the defaults a new job copies.
CREATE TABLE ImageTrims (
    ImageTrimID INT NOT NULL AUTO_INCREMENT,
    ImageType INT NOT NULL,
    IsOn TINYINT NOT NULL DEFAULT 0,
    X INT NOT NULL DEFAULT 1,
    Y INT NOT NULL DEFAULT 1,
    SeasonID INT NULL,
    WorkspaceID INT NULL,
    AccountID INT NULL,
    JobID INT NULL,
    PRIMARY KEY (ImageTrimID),
    UNIQUE KEY JobImageType (JobID, ImageType),
    CONSTRAINT ImageTrims_Season FOREIGN KEY (SeasonID) REFERENCES Seasons (SeasonID),
    CONSTRAINT ImageTrims_Workspace FOREIGN KEY (WorkspaceID) REFERENCES Workspaces (WorkspaceID),
    CONSTRAINT ImageTrims_Account FOREIGN KEY (AccountID) REFERENCES Accounts (AccountID),
    CONSTRAINT ImageTrims_Job FOREIGN KEY (JobID) REFERENCES Jobs (JobID) ON DELETE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- Head guides of an image set: aspect X:Y, and Top, Bottom and Center in whole percent.
CREATE TABLE HeadGuides (
    HeadGuideID INT NOT NULL AUTO_INCREMENT,
    ImageType INT NOT NULL,
    IsOn TINYINT NOT NULL DEFAULT 0,
    X INT NOT NULL DEFAULT 2,
    Y INT NOT NULL DEFAULT 3,
    Top INT NOT NULL DEFAULT 8,
    Bottom INT NOT NULL DEFAULT 82,
    Center INT NOT NULL DEFAULT 50,
    SeasonID INT NULL,
    WorkspaceID INT NULL,
    AccountID INT NULL,
    JobID INT NULL,
    PRIMARY KEY (HeadGuideID),
    UNIQUE KEY JobImageType (JobID, ImageType),
    CONSTRAINT HeadGuides_Season FOREIGN KEY (SeasonID) REFERENCES Seasons (SeasonID),
    CONSTRAINT HeadGuides_Workspace FOREIGN KEY (WorkspaceID) REFERENCES Workspaces (WorkspaceID),
    CONSTRAINT HeadGuides_Account FOREIGN KEY (AccountID) REFERENCES Accounts (AccountID),
    CONSTRAINT HeadGuides_Job FOREIGN KEY (JobID) REFERENCES Jobs (JobID) ON DELETE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- The code templates of a detail level (Type): one row per job and level. A new job copies
-- the defaults with INSERT IGNORE, so the unique key keeps the most specific one.
CREATE TABLE AsTags (
    AsTagID INT NOT NULL AUTO_INCREMENT,
    Type INT NOT NULL,
    Code TEXT NULL,
    CodeMatching TEXT NULL,
    CodeSorting TEXT NULL,
    CodeFriendly TEXT NULL,
    SeasonID INT NULL,
    WorkspaceID INT NULL,
    AccountID INT NULL,
    JobID INT NULL,
    PRIMARY KEY (AsTagID),
    UNIQUE KEY JobType (JobID, Type),
    CONSTRAINT AsTags_Season FOREIGN KEY (SeasonID) REFERENCES Seasons (SeasonID),
    CONSTRAINT AsTags_Workspace FOREIGN KEY (WorkspaceID) REFERENCES Workspaces (WorkspaceID),
    CONSTRAINT AsTags_Account FOREIGN KEY (AccountID) REFERENCES Accounts (AccountID),
    CONSTRAINT AsTags_Job FOREIGN KEY (JobID) REFERENCES Jobs (JobID) ON DELETE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- The colour setting of a job's image sets (ImageType -2 individual, -1 group images): a
-- built-in colour space (1 to 9), or the ICC profile of ColorProfileID; equal profiles of a
-- job share one ColorProfiles row, keyed by the Base64 of the profile's MD5 digest.
CREATE TABLE ColorProfiles (
    ColorProfileID INT NOT NULL AUTO_INCREMENT,
    JobID INT NOT NULL,
    ColorProfileKey VARCHAR(32) NOT NULL,
    Image LONGBLOB NOT NULL,
    PRIMARY KEY (ColorProfileID),
    UNIQUE KEY JobProfileKey (JobID, ColorProfileKey),
    CONSTRAINT ColorProfiles_Job FOREIGN KEY (JobID) REFERENCES Jobs (JobID) ON DELETE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE TABLE ImageDefaultColors (
    JobID INT NOT NULL,
    ImageType SMALLINT NOT NULL,
    ColorSpace SMALLINT NULL,
    ColorProfileID INT NULL,
    PRIMARY KEY (JobID, ImageType),
    CONSTRAINT ImageDefaultColors_Job FOREIGN KEY (JobID) REFERENCES Jobs (JobID) ON DELETE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE TABLE Folders (
    FolderID INT NOT NULL AUTO_INCREMENT,
    JobID INT NOT NULL,
    FolderGID VARCHAR(64) NULL,
    FolderKey VARCHAR(32) NULL,
    ParentID INT NULL,
    Name VARCHAR(255) NULL,
    ExcludeOnline INT NULL,
    PresentOnline INT NULL,
    CreatedAt DATETIME NULL,
    CreatedBy VARCHAR(255) NULL,
    PRIMARY KEY (FolderID),
    KEY FolderKey (FolderKey),
    CONSTRAINT Folders_Job FOREIGN KEY (JobID) REFERENCES Jobs (JobID) ON DELETE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- The sets that gather a job's families.
CREATE TABLE FamilySets (
    FamilySetID INT NOT NULL AUTO_INCREMENT,
    JobID INT NOT NULL,
    FamilySetKey VARCHAR(32) NULL,
    Name VARCHAR(255) NULL,
    PRIMARY KEY (FamilySetID),
    KEY FamilySetKey (FamilySetKey),
    CONSTRAINT FamilySets_Job FOREIGN KEY (JobID) REFERENCES Jobs (JobID) ON DELETE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- A family's set and home folder; a removed set or folder leaves the family without one.
CREATE TABLE Families (
    FamilyID INT NOT NULL AUTO_INCREMENT,
    JobID INT NOT NULL,
    FamilyGID VARCHAR(64) NULL,
    FamilyKey VARCHAR(32) NULL,
    FamilySetID INT NULL,
    FolderID INT NULL,
    Name VARCHAR(255) NULL,
    CreatedAt DATETIME NULL,
    CreatedBy VARCHAR(255) NULL,
    PRIMARY KEY (FamilyID),
    KEY FamilyKey (FamilyKey),
    KEY FamilyGID (FamilyGID),
    CONSTRAINT Families_Job FOREIGN KEY (JobID) REFERENCES Jobs (JobID) ON DELETE CASCADE,
    CONSTRAINT Families_Set FOREIGN KEY (FamilySetID) REFERENCES FamilySets (FamilySetID) ON DELETE SET NULL,
    CONSTRAINT Families_Folder FOREIGN KEY (FolderID) REFERENCES Folders (FolderID) ON DELETE SET NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE TABLE Subjects (
    SubjectID INT NOT NULL AUTO_INCREMENT,
    JobID INT NOT NULL,
    SubjectGID VARCHAR(64) NULL,
    SubjectKey VARCHAR(32) NULL,
    FolderID INT NULL,
    CreatedAt DATETIME NULL,
    CreatedBy VARCHAR(255) NULL,
    PRIMARY KEY (SubjectID),
    KEY SubjectKey (SubjectKey),
    CONSTRAINT Subjects_Job FOREIGN KEY (JobID) REFERENCES Jobs (JobID) ON DELETE CASCADE,
    CONSTRAINT Subjects_Folder FOREIGN KEY (FolderID) REFERENCES Folders (FolderID) ON DELETE SET NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- The detail fields of every level, scoped like the settings rows. Type 0 is a text field;
-- Special names the field's role (2 first name, 3 last name, 6 the unique id), NULL for none.
CREATE TABLE Fields (
    FieldID INT NOT NULL AUTO_INCREMENT,
    FieldSet INT NOT NULL DEFAULT 0,
    Sequence INT NULL,
    Name VARCHAR(64) NOT NULL,
    Type INT NOT NULL DEFAULT 0,
    Special INT NULL,
    Value TEXT NULL,
    SeasonID INT NULL,
    WorkspaceID INT NULL,
    AccountID INT NULL,
    JobID INT NULL,
    PRIMARY KEY (FieldID),
    KEY FieldSetSequence (FieldSet, Sequence),
    CONSTRAINT Fields_Season FOREIGN KEY (SeasonID) REFERENCES Seasons (SeasonID),
    CONSTRAINT Fields_Workspace FOREIGN KEY (WorkspaceID) REFERENCES Workspaces (WorkspaceID),
    CONSTRAINT Fields_Account FOREIGN KEY (AccountID) REFERENCES Accounts (AccountID),
    CONSTRAINT Fields_Job FOREIGN KEY (JobID) REFERENCES Jobs (JobID) ON DELETE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- The subjects' detail values: beside SubjectID one column per subject field, named after
-- the field (Fields.Name), added when the field is defined.
CREATE TABLE SubjectDetails (
    SubjectID INT NOT NULL,
    PRIMARY KEY (SubjectID),
    CONSTRAINT SubjectDetails_Subject FOREIGN KEY (SubjectID) REFERENCES Subjects (SubjectID) ON DELETE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- The detail values of the other levels: the common fields as columns of the level's details
-- table (added when the field is defined), every other field as a row of its extras table.
CREATE TABLE JobDetails (
    JobID INT NOT NULL,
    PRIMARY KEY (JobID),
    CONSTRAINT JobDetails_Job FOREIGN KEY (JobID) REFERENCES Jobs (JobID) ON DELETE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE TABLE FolderDetails (
    FolderID INT NOT NULL,
    PRIMARY KEY (FolderID),
    CONSTRAINT FolderDetails_Folder FOREIGN KEY (FolderID) REFERENCES Folders (FolderID) ON DELETE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE TABLE FamilyDetails (
    FamilyID INT NOT NULL,
    PRIMARY KEY (FamilyID),
    CONSTRAINT FamilyDetails_Family FOREIGN KEY (FamilyID) REFERENCES Families (FamilyID) ON DELETE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE TABLE JobExtras (
    JobID INT NOT NULL,
    FieldID INT NOT NULL,
    TextValue TEXT NULL,
    IntegerValue INT NULL,
    FloatValue DOUBLE NULL,
    DateValue DATETIME NULL,
    BlobValue LONGBLOB NULL,
    PRIMARY KEY (JobID, FieldID),
    CONSTRAINT JobExtras_Job FOREIGN KEY (JobID) REFERENCES Jobs (JobID) ON DELETE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE TABLE FolderExtras (
    FolderID INT NOT NULL,
    FieldID INT NOT NULL,
    TextValue TEXT NULL,
    IntegerValue INT NULL,
    FloatValue DOUBLE NULL,
    DateValue DATETIME NULL,
    BlobValue LONGBLOB NULL,
    PRIMARY KEY (FolderID, FieldID),
    CONSTRAINT FolderExtras_Folder FOREIGN KEY (FolderID) REFERENCES Folders (FolderID) ON DELETE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE TABLE FamilyExtras (
    FamilyID INT NOT NULL,
    FieldID INT NOT NULL,
    TextValue TEXT NULL,
    IntegerValue INT NULL,
    FloatValue DOUBLE NULL,
    DateValue DATETIME NULL,
    BlobValue LONGBLOB NULL,
    PRIMARY KEY (FamilyID, FieldID),
    CONSTRAINT FamilyExtras_Family FOREIGN KEY (FamilyID) REFERENCES Families (FamilyID) ON DELETE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE TABLE SubjectExtras (
    SubjectID INT NOT NULL,
    FieldID INT NOT NULL,
    TextValue TEXT NULL,
    IntegerValue INT NULL,
    FloatValue DOUBLE NULL,
    DateValue DATETIME NULL,
    BlobValue LONGBLOB NULL,
    PRIMARY KEY (SubjectID, FieldID),
    CONSTRAINT SubjectExtras_Subject FOREIGN KEY (SubjectID) REFERENCES Subjects (SubjectID) ON DELETE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- One free label per subject or family; the id is the key, since a cluster copies rows by
-- their primary key and refuses a table without one.
CREATE TABLE SubjectLabels (
    SubjectID INT NOT NULL,
    Label VARCHAR(255) NULL,
    PRIMARY KEY (SubjectID),
    CONSTRAINT SubjectLabels_Subject FOREIGN KEY (SubjectID) REFERENCES Subjects (SubjectID) ON DELETE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE TABLE FamilyLabels (
    FamilyID INT NOT NULL,
    Label VARCHAR(255) NULL,
    PRIMARY KEY (FamilyID),
    CONSTRAINT FamilyLabels_Family FOREIGN KEY (FamilyID) REFERENCES Families (FamilyID) ON DELETE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- The member subjects of a family, each once, with a sort order text; Responsibility is 1 for
-- the family's responsible member and NULL for the others.
CREATE TABLE FamilyMembers (
    FamilyID INT NOT NULL,
    SubjectID INT NOT NULL,
    SortOrder VARCHAR(255) NULL,
    Responsibility TINYINT NULL,
    PRIMARY KEY (FamilyID, SubjectID),
    KEY Subject (SubjectID),
    CONSTRAINT FamilyMembers_Family FOREIGN KEY (FamilyID) REFERENCES Families (FamilyID) ON DELETE CASCADE,
    CONSTRAINT FamilyMembers_Subject FOREIGN KEY (SubjectID) REFERENCES Subjects (SubjectID) ON DELETE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- The further folders of a family, each once; this program writes Type 0 and leaves rows of
-- a negative Type alone.
CREATE TABLE FamilyFolders (
    FamilyID INT NOT NULL,
    FolderID INT NOT NULL,
    Type SMALLINT NOT NULL DEFAULT 0,
    PRIMARY KEY (FamilyID, FolderID),
    KEY Folder (FolderID),
    CONSTRAINT FamilyFolders_Family FOREIGN KEY (FamilyID) REFERENCES Families (FamilyID) ON DELETE CASCADE,
    CONSTRAINT FamilyFolders_Folder FOREIGN KEY (FolderID) REFERENCES Folders (FolderID) ON DELETE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- A family's free tags, compared byte for byte like the job's.
CREATE TABLE FamilyTags (
    FamilyID INT NOT NULL,
    Tag VARCHAR(255) CHARACTER SET utf8mb4 COLLATE utf8mb4_nopad_bin NOT NULL,
    PRIMARY KEY (FamilyID, Tag),
    CONSTRAINT FamilyTags_Family FOREIGN KEY (FamilyID) REFERENCES Families (FamilyID) ON DELETE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- A job's free tags, compared byte for byte: tags that differ in case or in trailing blanks
-- are different tags.
CREATE TABLE JobTags (
    JobID INT NOT NULL,
    Tag VARCHAR(255) CHARACTER SET utf8mb4 COLLATE utf8mb4_nopad_bin NOT NULL,
    PRIMARY KEY (JobID, Tag),
    CONSTRAINT JobTags_Job FOREIGN KEY (JobID) REFERENCES Jobs (JobID) ON DELETE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- The pictures of the jobs' graphic fields, one row per job and key (compared by its exact
-- bytes, since keys may differ by case alone): the reduced bitmap or the vector drawing, the
-- mask, and the source file of a graphic kept by reference.
CREATE TABLE Graphics (
    GraphicID INT NOT NULL AUTO_INCREMENT,
    GraphicKey VARCHAR(32) COLLATE utf8mb4_bin NOT NULL,
    JobID INT NOT NULL,
    Bitmap LONGBLOB NULL,
    Vector LONGBLOB NULL,
    MaskColor INT NULL,
    MaskBitmap LONGBLOB NULL,
    Name VARCHAR(255) NULL,
    Source VARCHAR(1024) NULL,
    PRIMARY KEY (GraphicID),
    UNIQUE KEY JobKey (JobID, GraphicKey),
    CONSTRAINT Graphics_Job FOREIGN KEY (JobID) REFERENCES Jobs (JobID) ON DELETE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- The chroma-key backgrounds of the jobs, one row per job and content key (compared by its
-- exact bytes, since keys may differ by case alone): the draft bitmap, the display code and
-- the file it came from (NULL when none was named).
CREATE TABLE Backgrounds (
    BackgroundID INT NOT NULL AUTO_INCREMENT,
    BackgroundKey VARCHAR(64) COLLATE utf8mb4_bin NOT NULL,
    JobID INT NOT NULL,
    Image LONGBLOB NULL,
    Code VARCHAR(255) NULL,
    Source VARCHAR(1024) NULL,
    PRIMARY KEY (BackgroundID),
    UNIQUE KEY JobKey (JobID, BackgroundKey),
    CONSTRAINT Backgrounds_Job FOREIGN KEY (JobID) REFERENCES Jobs (JobID) ON DELETE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- The masks of the jobs' images, one row per job and content key (compared by its exact
-- bytes): the draft bitmap and the display code. Images name them by MaskID.
CREATE TABLE Masks (
    MaskID INT NOT NULL AUTO_INCREMENT,
    MaskKey VARCHAR(64) COLLATE utf8mb4_bin NOT NULL,
    JobID INT NOT NULL,
    Image LONGBLOB NULL,
    Code VARCHAR(255) NULL,
    PRIMARY KEY (MaskID),
    UNIQUE KEY JobKey (JobID, MaskKey),
    CONSTRAINT Masks_Job FOREIGN KEY (JobID) REFERENCES Jobs (JobID) ON DELETE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- The images of both image sets of a job: Type -2 the individual images, -1 the group images.
CREATE TABLE Images (
    ImageID INT NOT NULL AUTO_INCREMENT,
    JobID INT NOT NULL,
    ImageGID VARCHAR(64) NULL,
    ImageKey VARCHAR(32) NULL,
    Type SMALLINT NOT NULL DEFAULT -2,
    Number INT NULL,
    ID VARCHAR(255) NULL,
    Name VARCHAR(255) NULL,
    Path VARCHAR(1024) NULL,
    Filename VARCHAR(255) NULL,
    PRIMARY KEY (ImageID),
    KEY ImageKey (ImageKey),
    KEY JobTypeNumber (JobID, Type, Number),
    CONSTRAINT Images_Job FOREIGN KEY (JobID) REFERENCES Jobs (JobID) ON DELETE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- What an image is matched with: a subject, a family, a folder or a free text, one at a time.
CREATE TABLE ImageMatches (
    ImageID INT NOT NULL,
    IsLocked TINYINT NOT NULL DEFAULT 0,
    IsPrimary TINYINT NOT NULL DEFAULT 0,
    SubjectID INT NULL,
    FamilyID INT NULL,
    FolderID INT NULL,
    Miscellaneous TEXT NULL,
    PRIMARY KEY (ImageID),
    CONSTRAINT ImageMatches_Image FOREIGN KEY (ImageID) REFERENCES Images (ImageID) ON DELETE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- The images' own settings and the rows that hang off an image, each deleted with its
-- Images row. A NULL number column reads as 0, so Scale defaults to 1 (the whole picture).
ALTER TABLE Images
    ADD COLUMN CreatedAt DATETIME NULL,
    ADD COLUMN CreatedBy VARCHAR(255) NULL,
    ADD COLUMN FolderID INT NULL,
    ADD COLUMN Orientation SMALLINT NOT NULL DEFAULT 0,
    ADD COLUMN FlipVertical SMALLINT NOT NULL DEFAULT 0,
    ADD COLUMN FlipHorizontal SMALLINT NOT NULL DEFAULT 0,
    ADD COLUMN Rotate INT NOT NULL DEFAULT 0,
    ADD COLUMN TrimX INT UNSIGNED NULL,
    ADD COLUMN TrimY INT UNSIGNED NULL,
    ADD COLUMN Scale DOUBLE NULL DEFAULT 1,
    ADD COLUMN CropX DOUBLE NULL DEFAULT 0,
    ADD COLUMN CropY DOUBLE NULL DEFAULT 0,
    ADD COLUMN SharpenOn SMALLINT NOT NULL DEFAULT 0,
    ADD COLUMN SharpenKernel SMALLINT NOT NULL DEFAULT 0,
    ADD COLUMN SharpenStrength SMALLINT NOT NULL DEFAULT 0,
    ADD COLUMN CcRed INT NOT NULL DEFAULT 0,
    ADD COLUMN CcGreen INT NOT NULL DEFAULT 0,
    ADD COLUMN CcBlue INT NOT NULL DEFAULT 0,
    ADD COLUMN CcIntensity INT NOT NULL DEFAULT 0,
    ADD COLUMN CcContrast INT NOT NULL DEFAULT 0,
    ADD COLUMN CcSaturation INT NOT NULL DEFAULT 0,
    ADD COLUMN IsOff TINYINT NOT NULL DEFAULT 0,
    ADD COLUMN IsTagged TINYINT NOT NULL DEFAULT 0,
    ADD COLUMN IsDuplicate TINYINT NOT NULL DEFAULT 0,
    ADD COLUMN IsInLab TINYINT NOT NULL DEFAULT 0,
    ADD COLUMN Preference SMALLINT NOT NULL DEFAULT 0,
    ADD COLUMN MaskOn TINYINT NOT NULL DEFAULT 0,
    ADD COLUMN MaskID INT NULL,
    ADD COLUMN BackgroundOn TINYINT NOT NULL DEFAULT 0,
    ADD COLUMN BackgroundID INT NULL,
    ADD KEY ImageGID (JobID, ImageGID);

-- The stored thumbnail and, for an image kept without its file, the original picture.
CREATE TABLE ImageBitmaps (
    ImageID INT NOT NULL,
    Thumbnail LONGBLOB NULL,
    Original LONGBLOB NULL,
    PRIMARY KEY (ImageID),
    CONSTRAINT ImageBitmaps_Image FOREIGN KEY (ImageID) REFERENCES Images (ImageID) ON DELETE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- The image's own mask file (its name beside the image's file) and how it is placed.
CREATE TABLE ImageMasks (
    ImageID INT NOT NULL,
    Filename VARCHAR(255) NULL,
    Auto SMALLINT NOT NULL DEFAULT 0,
    Black SMALLINT NOT NULL DEFAULT 0,
    White SMALLINT NOT NULL DEFAULT 255,
    CropX DOUBLE NOT NULL DEFAULT 0,
    CropY DOUBLE NOT NULL DEFAULT 0,
    Scale DOUBLE NOT NULL DEFAULT 1,
    Rotate DOUBLE NOT NULL DEFAULT 0,
    Blur DOUBLE NOT NULL DEFAULT 0,
    PRIMARY KEY (ImageID),
    CONSTRAINT ImageMasks_Image FOREIGN KEY (ImageID) REFERENCES Images (ImageID) ON DELETE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- The chroma key of an image; the texts are packed key texts. Method 0 is the image
-- library's built-in key, whose key colour (0 none, 1 green, 2 blue), hue offset, angles (in
-- degrees) and thresholds the row holds beside it; 1 is the chroma-key engine with its
-- profile text and regions, whose row leaves the built-in numbers NULL. A row without a
-- method keys by the engine, as rows always did before the method was kept.
CREATE TABLE ImageChromaKeys (
    ImageID INT NOT NULL,
    IsOn TINYINT NOT NULL DEFAULT 0,
    Profile LONGBLOB NULL,
    Opaque LONGBLOB NULL,
    Garbage LONGBLOB NULL,
    Method SMALLINT NULL,
    KeyColor INT UNSIGNED NULL,
    KeyHueOffset SMALLINT NULL,
    AngleA SMALLINT NULL,
    AngleB SMALLINT NULL,
    ThresholdA DOUBLE NULL,
    ThresholdB DOUBLE NULL,
    PRIMARY KEY (ImageID),
    CONSTRAINT ImageChromaKeys_Image FOREIGN KEY (ImageID) REFERENCES Images (ImageID) ON DELETE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- The images' detail values: beside ImageID one column per common image field, named after
-- the field, added when the field is defined; every other field (or a value known only by
-- its name, FieldID NULL) is a row of ImageExtras.
CREATE TABLE ImageDetails (
    ImageID INT NOT NULL,
    PRIMARY KEY (ImageID),
    CONSTRAINT ImageDetails_Image FOREIGN KEY (ImageID) REFERENCES Images (ImageID) ON DELETE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE TABLE ImageExtras (
    ImageExtraID INT NOT NULL AUTO_INCREMENT,
    ImageID INT NOT NULL,
    FieldID INT NULL,
    -- Names differing in case are values of their own.
    FieldName VARCHAR(255) COLLATE utf8mb4_bin NULL,
    TextValue TEXT NULL,
    IntegerValue INT NULL,
    FloatValue DOUBLE NULL,
    DateValue DATETIME NULL,
    BlobValue LONGBLOB NULL,
    PRIMARY KEY (ImageExtraID),
    UNIQUE KEY ImageField (ImageID, FieldID),
    UNIQUE KEY ImageFieldName (ImageID, FieldName),
    CONSTRAINT ImageExtras_Image FOREIGN KEY (ImageID) REFERENCES Images (ImageID) ON DELETE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- The image views of a job, named by a code that is unique within the job.
CREATE TABLE ImageViewSets (
    ImageViewID INT NOT NULL AUTO_INCREMENT,
    JobID INT NOT NULL,
    Code VARCHAR(64) NOT NULL,
    ImageViewKey CHAR(8) CHARACTER SET ascii NULL,
    PRIMARY KEY (ImageViewID),
    UNIQUE KEY JobCode (JobID, Code),
    CONSTRAINT ImageViewSets_Job FOREIGN KEY (JobID) REFERENCES Jobs (JobID) ON DELETE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- The image's crop and scale in each of the job's image views.
CREATE TABLE ImageViews (
    ImageID INT NOT NULL,
    ImageViewID INT NOT NULL,
    Scale DOUBLE NULL DEFAULT 1,
    CropX DOUBLE NULL DEFAULT 0,
    CropY DOUBLE NULL DEFAULT 0,
    PRIMARY KEY (ImageID, ImageViewID),
    CONSTRAINT ImageViews_Image FOREIGN KEY (ImageID) REFERENCES Images (ImageID) ON DELETE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- A row once faces were detected on the image (with none found, no ImageFaces rows).
CREATE TABLE ImageFaceControls (
    ImageID INT NOT NULL,
    Options INT NULL,
    PRIMARY KEY (ImageID),
    CONSTRAINT ImageFaceControls_Image FOREIGN KEY (ImageID) REFERENCES Images (ImageID) ON DELETE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE TABLE ImageFaces (
    ImageID INT NOT NULL,
    FaceIndex INT NOT NULL,
    CaptureX DOUBLE NULL,
    CaptureY DOUBLE NULL,
    CaptureCX DOUBLE NULL,
    CaptureCY DOUBLE NULL,
    Landmarks LONGBLOB NULL,
    PitchAngle DOUBLE NULL,
    YawAngle DOUBLE NULL,
    RollAngle DOUBLE NULL,
    LeftEyeEstimate DOUBLE NULL,
    RightEyeEstimate DOUBLE NULL,
    TemplateType INT UNSIGNED NULL,
    TemplateValue LONGBLOB NULL,
    PRIMARY KEY (ImageID, FaceIndex),
    CONSTRAINT ImageFaces_Image FOREIGN KEY (ImageID) REFERENCES Images (ImageID) ON DELETE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- The body marks of an image, in fractions of its height; NULL for a mark not set.
CREATE TABLE ImageMarks (
    ImageID INT NOT NULL,
    Head DOUBLE NULL,
    Feet DOUBLE NULL,
    Navel DOUBLE NULL,
    PRIMARY KEY (ImageID),
    CONSTRAINT ImageMarks_Image FOREIGN KEY (ImageID) REFERENCES Images (ImageID) ON DELETE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- The poses an image holds: for a subject, a family or a folder, each pose at most once per
-- owner, so that giving the pose to another image of the owner takes it from the first.
-- Poses equal but for case are one pose.
CREATE TABLE ImagePoses (
    ImagePoseID INT NOT NULL AUTO_INCREMENT,
    ImageID INT NOT NULL,
    SubjectID INT NULL,
    FamilyID INT NULL,
    FolderID INT NULL,
    Pose VARCHAR(255) NOT NULL,
    PRIMARY KEY (ImagePoseID),
    KEY ImageID (ImageID),
    UNIQUE KEY SubjectPose (SubjectID, Pose),
    UNIQUE KEY FamilyPose (FamilyID, Pose),
    UNIQUE KEY FolderPose (FolderID, Pose),
    CONSTRAINT ImagePoses_Image FOREIGN KEY (ImageID) REFERENCES Images (ImageID) ON DELETE CASCADE,
    CONSTRAINT ImagePoses_Subject FOREIGN KEY (SubjectID) REFERENCES Subjects (SubjectID) ON DELETE CASCADE,
    CONSTRAINT ImagePoses_Family FOREIGN KEY (FamilyID) REFERENCES Families (FamilyID) ON DELETE CASCADE,
    CONSTRAINT ImagePoses_Folder FOREIGN KEY (FolderID) REFERENCES Folders (FolderID) ON DELETE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- One row per retouch of an image: when and by whom.
CREATE TABLE ImageRetouches (
    ImageRetouchID INT NOT NULL AUTO_INCREMENT,
    ImageID INT NOT NULL,
    RetouchedAt DATETIME NULL,
    RetouchedBy VARCHAR(255) NULL,
    PRIMARY KEY (ImageRetouchID),
    KEY ImageID (ImageID),
    CONSTRAINT ImageRetouches_Image FOREIGN KEY (ImageID) REFERENCES Images (ImageID) ON DELETE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- Orders and pre-orders do not go with their job by themselves: a job that still has them
-- cannot be deleted, and the program deletes them first.
CREATE TABLE Orders (
    OrderID INT NOT NULL AUTO_INCREMENT,
    JobID INT NOT NULL,
    OrderKey VARCHAR(32) NULL,
    PRIMARY KEY (OrderID),
    KEY OrderKey (OrderKey),
    CONSTRAINT Orders_Job FOREIGN KEY (JobID) REFERENCES Jobs (JobID)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- The folders a subject belongs to beside its home folder (Type 0 and above) and those it
-- has a relationship with (Type -1, with the relationship's text). The key makes a second
-- membership of a subject and folder a duplicate and a second relationship a replacement;
-- a removed subject or folder takes its rows along.
CREATE TABLE SubjectFolders (
    SubjectID INT NOT NULL,
    FolderID INT NOT NULL,
    Type SMALLINT NOT NULL DEFAULT 0,
    Relationship VARCHAR(255) NULL,
    PRIMARY KEY (SubjectID, FolderID, Type),
    KEY Folder (FolderID, Type),
    CONSTRAINT SubjectFolders_Subject FOREIGN KEY (SubjectID) REFERENCES Subjects (SubjectID) ON DELETE CASCADE,
    CONSTRAINT SubjectFolders_Folder FOREIGN KEY (FolderID) REFERENCES Folders (FolderID) ON DELETE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- The items of an order, each for a subject, a folder or a family. The program deletes an
-- object's items before the object, so that no order loses them unnoticed.
CREATE TABLE OrderItems (
    OrderItemID INT NOT NULL AUTO_INCREMENT,
    OrderID INT NOT NULL,
    SubjectID INT NULL,
    FolderID INT NULL,
    FamilyID INT NULL,
    PRIMARY KEY (OrderItemID),
    KEY Subject (SubjectID),
    KEY Folder (FolderID),
    KEY Family (FamilyID),
    CONSTRAINT OrderItems_Order FOREIGN KEY (OrderID) REFERENCES Orders (OrderID) ON DELETE CASCADE,
    CONSTRAINT OrderItems_Subject FOREIGN KEY (SubjectID) REFERENCES Subjects (SubjectID),
    CONSTRAINT OrderItems_Folder FOREIGN KEY (FolderID) REFERENCES Folders (FolderID)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- A pre-order is taken for a subject, a family or a folder.
CREATE TABLE PreOrders (
    PreOrderID INT NOT NULL AUTO_INCREMENT,
    SubjectID INT NULL,
    FamilyID INT NULL,
    FolderID INT NULL,
    PRIMARY KEY (PreOrderID),
    CONSTRAINT PreOrders_Subject FOREIGN KEY (SubjectID) REFERENCES Subjects (SubjectID),
    CONSTRAINT PreOrders_Family FOREIGN KEY (FamilyID) REFERENCES Families (FamilyID),
    CONSTRAINT PreOrders_Folder FOREIGN KEY (FolderID) REFERENCES Folders (FolderID)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- The folder tree: a removed folder takes its details, extras and tags along (their own
-- keys above and below), and its child folders become root folders.
ALTER TABLE Folders
    ADD KEY JobParent (JobID, ParentID),
    ADD CONSTRAINT Folders_Parent FOREIGN KEY (ParentID) REFERENCES Folders (FolderID) ON DELETE SET NULL;

-- A folder's free tags, compared byte for byte as the job's are.
CREATE TABLE FolderTags (
    FolderID INT NOT NULL,
    Tag VARCHAR(255) CHARACTER SET utf8mb4 COLLATE utf8mb4_nopad_bin NOT NULL,
    PRIMARY KEY (FolderID, Tag),
    CONSTRAINT FolderTags_Folder FOREIGN KEY (FolderID) REFERENCES Folders (FolderID) ON DELETE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- Group composite pages: the class or team photo page of a folder, with its versions, its
-- images and its rows of names with their faces. A page's lists are numbered from 1 (Sequence,
-- RowNumber, RowPosition); version Sequence 0 is the main version and RowNumber 0 holds the
-- names placed in no row. Removing a page removes its lists, removing a name its face.
CREATE TABLE GroupPages (
    GroupPageID INT NOT NULL AUTO_INCREMENT,
    JobID INT NOT NULL,
    GroupPageKey VARCHAR(32) NULL,
    FolderID INT NULL,
    Description VARCHAR(255) NULL,
    SubType VARCHAR(255) NULL,
    CopiesFrom INT NOT NULL DEFAULT 0,
    ExplicitCopies INT NOT NULL DEFAULT 0,
    ExtraCopies INT NOT NULL DEFAULT 0,
    PRIMARY KEY (GroupPageID),
    KEY GroupPageKey (GroupPageKey),
    KEY FolderID (FolderID),
    CONSTRAINT GroupPages_Job FOREIGN KEY (JobID) REFERENCES Jobs (JobID) ON DELETE CASCADE,
    CONSTRAINT GroupPages_Folder FOREIGN KEY (FolderID) REFERENCES Folders (FolderID) ON DELETE SET NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE TABLE GroupPageVersions (
    GroupPageID INT NOT NULL,
    Sequence INT NOT NULL,
    Code VARCHAR(255) NULL,
    Description VARCHAR(255) NULL,
    ExcludeOnline INT NOT NULL DEFAULT 0,
    PageLayout VARCHAR(255) NULL,
    NameFormat TEXT NULL,
    PRIMARY KEY (GroupPageID, Sequence),
    CONSTRAINT GroupPageVersions_Page FOREIGN KEY (GroupPageID) REFERENCES GroupPages (GroupPageID) ON DELETE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- ImageID names an image of the page's job; an image may stand in several pages.
CREATE TABLE GroupPageImages (
    GroupPageID INT NOT NULL,
    Sequence INT NOT NULL,
    ImageID INT NULL,
    Description VARCHAR(255) NULL,
    PRIMARY KEY (GroupPageID, Sequence),
    KEY ImageID (ImageID),
    CONSTRAINT GroupPageImages_Page FOREIGN KEY (GroupPageID) REFERENCES GroupPages (GroupPageID) ON DELETE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- Type: the row's flags.
CREATE TABLE GroupPageRows (
    GroupPageID INT NOT NULL,
    RowNumber INT NOT NULL,
    Type INT NOT NULL DEFAULT 0,
    Description VARCHAR(255) NULL,
    PRIMARY KEY (GroupPageID, RowNumber),
    CONSTRAINT GroupPageRows_Page FOREIGN KEY (GroupPageID) REFERENCES GroupPages (GroupPageID) ON DELETE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- Type: 0 an empty place, 1 a text name (Text), 2 a subject's name (SubjectID).
CREATE TABLE GroupPageRowNames (
    GroupPageRowNameID INT NOT NULL AUTO_INCREMENT,
    GroupPageID INT NOT NULL,
    RowNumber INT NOT NULL,
    RowPosition INT NOT NULL,
    Type INT NOT NULL DEFAULT 0,
    Text VARCHAR(255) NULL,
    SubjectID INT NULL,
    Prefix VARCHAR(255) NULL,
    Suffix VARCHAR(255) NULL,
    PRIMARY KEY (GroupPageRowNameID),
    UNIQUE KEY Place (GroupPageID, RowNumber, RowPosition),
    KEY SubjectID (SubjectID),
    CONSTRAINT GroupPageRowNames_Page FOREIGN KEY (GroupPageID) REFERENCES GroupPages (GroupPageID) ON DELETE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- The face found for a name in the page's photo: its box as fractions of the image, the face
-- engine's template, and the subject recognition proposed.
CREATE TABLE GroupPageRowNameFaces (
    GroupPageRowNameID INT NOT NULL,
    FaceID VARCHAR(255) NULL,
    CaptureX DOUBLE NULL,
    CaptureY DOUBLE NULL,
    CaptureCX DOUBLE NULL,
    CaptureCY DOUBLE NULL,
    TemplateType INT UNSIGNED NULL,
    TemplateValue LONGBLOB NULL,
    SubjectID INT NULL,
    PRIMARY KEY (GroupPageRowNameID),
    CONSTRAINT GroupPageRowNameFaces_Name FOREIGN KEY (GroupPageRowNameID)
        REFERENCES GroupPageRowNames (GroupPageRowNameID) ON DELETE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- The price offers: an offer is filed under the season, workspace and account named by
-- their keys and is found again by its own key; its packages by the offer and their key,
-- each package a list of product lines by position. Products are shared by every offer and
-- found by their key. An offer's currency is one of the codes of Currencies.
ALTER TABLE Seasons ADD COLUMN SeasonKey VARCHAR(32) NULL, ADD UNIQUE KEY SeasonKey (SeasonKey);
ALTER TABLE Workspaces ADD COLUMN WorkspaceKey VARCHAR(32) NULL, ADD UNIQUE KEY WorkspaceKey (WorkspaceKey);
ALTER TABLE Accounts ADD COLUMN AccountKey VARCHAR(32) NULL, ADD UNIQUE KEY AccountKey (AccountKey);

CREATE TABLE Currencies (
    Code CHAR(3) NOT NULL,
    Description VARCHAR(255) NULL,
    PRIMARY KEY (Code)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

ALTER TABLE Offers
    ADD COLUMN OfferKey VARCHAR(64) NULL,
    ADD COLUMN Currency CHAR(3) NULL,
    ADD UNIQUE KEY OfferKey (OfferKey);

CREATE TABLE Products (
    ProductID INT NOT NULL AUTO_INCREMENT,
    ProductKey VARCHAR(64) NOT NULL,
    Code VARCHAR(64) NULL,
    Description VARCHAR(255) NULL,
    Type INT NULL,
    UserType SMALLINT UNSIGNED NULL,
    SubType VARCHAR(64) NULL,
    VersionCode VARCHAR(64) NULL,
    Target INT NULL,
    TemplateKey VARCHAR(64) NULL,
    Specialize VARCHAR(255) NULL,
    PRIMARY KEY (ProductID),
    UNIQUE KEY ProductKey (ProductKey)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- Price: what one package costs in its offer's price list (see PackageSellPrice).
CREATE TABLE Packages (
    PackageID INT NOT NULL AUTO_INCREMENT,
    OfferID INT NOT NULL,
    PackageKey VARCHAR(64) NOT NULL,
    Code VARCHAR(64) NULL,
    Name VARCHAR(255) NULL,
    Sequence INT NULL,
    Price DECIMAL(19,4) NULL,
    PRIMARY KEY (PackageID),
    UNIQUE KEY OfferPackage (OfferID, PackageKey),
    KEY PackageKey (PackageKey),
    CONSTRAINT Packages_Offer FOREIGN KEY (OfferID) REFERENCES Offers (OfferID) ON DELETE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE TABLE PackageProducts (
    PackageID INT NOT NULL,
    Sequence INT NOT NULL,
    ProductID INT NULL,
    Target SMALLINT UNSIGNED NULL,
    Copies SMALLINT UNSIGNED NOT NULL DEFAULT 1,
    DigitalDPI SMALLINT UNSIGNED NULL,
    PRIMARY KEY (PackageID, Sequence),
    CONSTRAINT PackageProducts_Package FOREIGN KEY (PackageID) REFERENCES Packages (PackageID) ON DELETE CASCADE,
    CONSTRAINT PackageProducts_Product FOREIGN KEY (ProductID) REFERENCES Products (ProductID)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- What the orders carry: the customer, the order's own columns, and the rows that hang off an
-- order (items, their components, images, texts and identification, the cost, surcharge and
-- tax lines), which go with it. Order keys are unique across the jobs and compared byte for
-- byte, as the program keeps them. Each line table's row id keeps the lines in their order.
CREATE TABLE Customers (
    CustomerID INT NOT NULL AUTO_INCREMENT,
    CustomerKey VARCHAR(64) NULL,
    PRIMARY KEY (CustomerID),
    UNIQUE KEY CustomerKey (CustomerKey)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE TABLE Tickets (
    TicketID INT NOT NULL AUTO_INCREMENT,
    JobID INT NULL,
    TicketKey VARCHAR(64) NULL,
    PRIMARY KEY (TicketID),
    KEY TicketKey (TicketKey),
    CONSTRAINT Tickets_Job FOREIGN KEY (JobID) REFERENCES Jobs (JobID) ON DELETE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

ALTER TABLE PreOrders
    ADD COLUMN PreOrderSetID INT NULL,
    ADD KEY PreOrderSet (PreOrderSetID);

ALTER TABLE Orders
    DROP KEY OrderKey,
    MODIFY OrderKey VARCHAR(32) CHARACTER SET utf8mb4 COLLATE utf8mb4_bin NULL,
    ADD COLUMN OrderCreated DATETIME NULL,
    ADD COLUMN OrderDate DATE NULL,
    ADD COLUMN Source INT NULL,
    ADD COLUMN CustomerID INT NULL,
    ADD COLUMN Language VARCHAR(32) NULL,
    ADD COLUMN ProductsCost DOUBLE NULL,
    ADD COLUMN OptionsCost DOUBLE NULL,
    ADD COLUMN Discount DOUBLE NULL,
    ADD COLUMN Deductions DOUBLE NULL,
    ADD COLUMN PostageCost DOUBLE NULL,
    ADD COLUMN Surcharge DOUBLE NULL,
    ADD COLUMN Tax DOUBLE NULL,
    ADD COLUMN TaxIncluded DOUBLE NULL,
    ADD COLUMN CcSurcharge DOUBLE NULL,
    ADD COLUMN Currency VARCHAR(16) NULL,
    ADD COLUMN Lastname VARCHAR(255) NULL,
    ADD COLUMN Firstname VARCHAR(255) NULL,
    ADD COLUMN Address VARCHAR(1024) NULL,
    ADD COLUMN City VARCHAR(255) NULL,
    ADD COLUMN State VARCHAR(255) NULL,
    ADD COLUMN Postal VARCHAR(64) NULL,
    ADD COLUMN Country VARCHAR(255) NULL,
    ADD COLUMN CountryCode VARCHAR(16) NULL,
    ADD COLUMN DeliveryOptionCode VARCHAR(64) NULL,
    ADD COLUMN Email VARCHAR(255) NULL,
    ADD COLUMN Notes TEXT NULL,
    ADD COLUMN Paid SMALLINT NULL,
    ADD COLUMN PmtMethod VARCHAR(64) NULL,
    ADD COLUMN PmtReference VARCHAR(255) NULL,
    ADD COLUMN PmtCcType VARCHAR(64) NULL,
    ADD COLUMN PmtCcNumber VARCHAR(64) NULL,
    ADD COLUMN PmtAmount DOUBLE NULL,
    ADD COLUMN PmtCurrency VARCHAR(16) NULL,
    ADD COLUMN PmtFailureReason VARCHAR(1024) NULL,
    ADD COLUMN Existence SMALLINT NULL,
    ADD UNIQUE KEY OrderKey (OrderKey),
    ADD KEY Customer (CustomerID),
    ADD CONSTRAINT Orders_Customer FOREIGN KEY (CustomerID) REFERENCES Customers (CustomerID) ON DELETE SET NULL;

ALTER TABLE OrderItems
    ADD COLUMN OrderItemKey VARCHAR(64) CHARACTER SET utf8mb4 COLLATE utf8mb4_bin NULL,
    ADD COLUMN PreOrderID INT NULL,
    ADD COLUMN TicketID INT NULL,
    ADD COLUMN JobID INT NULL,
    ADD COLUMN PackageID INT NULL,
    ADD COLUMN PackageQualifier VARCHAR(255) NULL,
    ADD COLUMN PackageOptions TEXT NULL,
    ADD COLUMN Copies INT NULL,
    ADD COLUMN Cost DOUBLE NULL,
    ADD KEY OrderItemKey (OrderItemKey),
    ADD KEY PreOrder (PreOrderID);

CREATE TABLE OrderComponents (
    OrderComponentID INT NOT NULL AUTO_INCREMENT,
    OrderItemID INT NOT NULL,
    ProductID INT NULL,
    ProductOptions TEXT NULL,
    TemplateCode VARCHAR(64) NULL,
    Copies INT NULL,
    DigitalDPI INT NULL,
    Status INT NULL,
    PRIMARY KEY (OrderComponentID),
    KEY OrderItem (OrderItemID),
    CONSTRAINT OrderComponents_Item FOREIGN KEY (OrderItemID) REFERENCES OrderItems (OrderItemID) ON DELETE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE TABLE OrderComponentImages (
    OrderComponentImageID INT NOT NULL AUTO_INCREMENT,
    OrderComponentID INT NOT NULL,
    Sequence INT NULL,
    ImageID INT NULL,
    BackgroundID INT NULL,
    PRIMARY KEY (OrderComponentImageID),
    KEY Component (OrderComponentID, Sequence),
    CONSTRAINT OrderComponentImages_Component FOREIGN KEY (OrderComponentID)
        REFERENCES OrderComponents (OrderComponentID) ON DELETE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- An item's texts, one per name; names that differ by case are different rows here.
CREATE TABLE OrderItemText (
    OrderItemTextID INT NOT NULL AUTO_INCREMENT,
    OrderItemID INT NOT NULL,
    Name VARCHAR(64) CHARACTER SET utf8mb4 COLLATE utf8mb4_bin NULL,
    Value TEXT NULL,
    PRIMARY KEY (OrderItemTextID),
    UNIQUE KEY ItemName (OrderItemID, Name),
    CONSTRAINT OrderItemText_Item FOREIGN KEY (OrderItemID) REFERENCES OrderItems (OrderItemID) ON DELETE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE TABLE OrderItemIdentifyStatus (
    OrderItemID INT NOT NULL,
    Status INT NULL,
    PRIMARY KEY (OrderItemID),
    CONSTRAINT OrderItemIdentifyStatus_Item FOREIGN KEY (OrderItemID) REFERENCES OrderItems (OrderItemID)
        ON DELETE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE TABLE OrderItemIdentifyContacts (
    OrderItemID INT NOT NULL,
    Name VARCHAR(255) NULL,
    Phone VARCHAR(64) NULL,
    Email VARCHAR(255) NULL,
    Notes TEXT NULL,
    PRIMARY KEY (OrderItemID),
    CONSTRAINT OrderItemIdentifyContacts_Item FOREIGN KEY (OrderItemID) REFERENCES OrderItems (OrderItemID)
        ON DELETE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE TABLE OrderItemIdentifySubjects (
    OrderItemID INT NOT NULL,
    Lastname VARCHAR(255) NULL,
    Firstname VARCHAR(255) NULL,
    ID VARCHAR(255) NULL,
    Folder VARCHAR(255) NULL,
    Extra TEXT NULL,
    PRIMARY KEY (OrderItemID),
    CONSTRAINT OrderItemIdentifySubjects_Item FOREIGN KEY (OrderItemID) REFERENCES OrderItems (OrderItemID)
        ON DELETE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE TABLE OrderItemIdentifyFamilies (
    OrderItemID INT NOT NULL,
    Name VARCHAR(255) NULL,
    Members TEXT NULL,
    ID VARCHAR(255) NULL,
    Folder VARCHAR(255) NULL,
    Extra TEXT NULL,
    PRIMARY KEY (OrderItemID),
    CONSTRAINT OrderItemIdentifyFamilies_Item FOREIGN KEY (OrderItemID) REFERENCES OrderItems (OrderItemID)
        ON DELETE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE TABLE OrderItemIdentifyFolders (
    OrderItemID INT NOT NULL,
    Name VARCHAR(255) NULL,
    ID VARCHAR(255) NULL,
    Folder VARCHAR(255) NULL,
    Extra TEXT NULL,
    PRIMARY KEY (OrderItemID),
    CONSTRAINT OrderItemIdentifyFolders_Item FOREIGN KEY (OrderItemID) REFERENCES OrderItems (OrderItemID)
        ON DELETE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE TABLE OrderCosts (
    OrderCostID INT NOT NULL AUTO_INCREMENT,
    OrderID INT NOT NULL,
    Code VARCHAR(64) NULL,
    Amount DOUBLE NULL,
    PRIMARY KEY (OrderCostID),
    KEY OrderLine (OrderID, OrderCostID),
    CONSTRAINT OrderCosts_Order FOREIGN KEY (OrderID) REFERENCES Orders (OrderID) ON DELETE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE TABLE OrderSurcharges (
    OrderSurchargeID INT NOT NULL AUTO_INCREMENT,
    OrderID INT NOT NULL,
    Code VARCHAR(64) NULL,
    Amount DOUBLE NULL,
    PRIMARY KEY (OrderSurchargeID),
    KEY OrderLine (OrderID, OrderSurchargeID),
    CONSTRAINT OrderSurcharges_Order FOREIGN KEY (OrderID) REFERENCES Orders (OrderID) ON DELETE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE TABLE OrderTaxes (
    OrderTaxID INT NOT NULL AUTO_INCREMENT,
    OrderID INT NOT NULL,
    Type VARCHAR(64) NULL,
    TaxRate DOUBLE NULL,
    ExTaxAmount DOUBLE NULL,
    TaxAmount DOUBLE NULL,
    PRIMARY KEY (OrderTaxID),
    KEY OrderLine (OrderID, OrderTaxID),
    CONSTRAINT OrderTaxes_Order FOREIGN KEY (OrderID) REFERENCES Orders (OrderID) ON DELETE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- What stored orders start beside their own rows: the unread mark of an order's notes, the
-- retouch requests, the print-queue pages and digital deliveries made from an order, and the
-- identifications that were looked up once and are reused. All of it goes with its order or
-- object.
CREATE TABLE OrderNoteReads (
    OrderNoteReadID INT NOT NULL AUTO_INCREMENT,
    OrderID INT NOT NULL,
    PRIMARY KEY (OrderNoteReadID),
    KEY OrderID (OrderID),
    CONSTRAINT OrderNoteReads_Order FOREIGN KEY (OrderID) REFERENCES Orders (OrderID) ON DELETE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- A request to retouch an object: ordered (OrderID and ProductID set) or flagged by hand as
-- pending (OrderID NULL, one row per object). Status 0 waits, 1 is locked, -1 is done. An
-- order asks once per product and object: the key counts a missing object as 0, because
-- NULLs never collide in a unique key.
CREATE TABLE Retouches (
    RetouchID INT NOT NULL AUTO_INCREMENT,
    RetouchDate DATETIME NULL,
    OrderID INT NULL,
    ProductID INT NULL,
    ImageID INT NULL,
    SubjectID INT NULL,
    FamilyID INT NULL,
    FolderID INT NULL,
    IsPending SMALLINT NOT NULL DEFAULT 0,
    Status INT NOT NULL DEFAULT 0,
    LockedAt DATETIME NULL,
    LockedBy VARCHAR(255) NULL,
    LockCode VARCHAR(16) NULL,
    CompletedAt DATETIME NULL,
    CompletedBy VARCHAR(255) NULL,
    RequestSubject INT AS (IFNULL(SubjectID, 0)) PERSISTENT,
    RequestFamily INT AS (IFNULL(FamilyID, 0)) PERSISTENT,
    RequestFolder INT AS (IFNULL(FolderID, 0)) PERSISTENT,
    PRIMARY KEY (RetouchID),
    UNIQUE KEY OrderRequest (OrderID, ProductID, RequestSubject, RequestFamily, RequestFolder),
    KEY Subject (SubjectID),
    KEY Family (FamilyID),
    KEY Folder (FolderID),
    KEY Image (ImageID),
    KEY Queue (RetouchDate, RetouchID),
    CONSTRAINT Retouches_Order FOREIGN KEY (OrderID) REFERENCES Orders (OrderID) ON DELETE CASCADE,
    CONSTRAINT Retouches_Image FOREIGN KEY (ImageID) REFERENCES Images (ImageID) ON DELETE CASCADE,
    CONSTRAINT Retouches_Subject FOREIGN KEY (SubjectID) REFERENCES Subjects (SubjectID) ON DELETE CASCADE,
    CONSTRAINT Retouches_Family FOREIGN KEY (FamilyID) REFERENCES Families (FamilyID) ON DELETE CASCADE,
    CONSTRAINT Retouches_Folder FOREIGN KEY (FolderID) REFERENCES Folders (FolderID) ON DELETE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- A page of a print queue, made from one order component.
CREATE TABLE PackPages (
    PackPageID INT NOT NULL AUTO_INCREMENT,
    QueueID INT NULL,
    OrderComponentID INT NULL,
    PRIMARY KEY (PackPageID),
    KEY Queue (QueueID),
    KEY OrderComponent (OrderComponentID),
    CONSTRAINT PackPages_Component FOREIGN KEY (OrderComponentID)
        REFERENCES OrderComponents (OrderComponentID) ON DELETE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- A digital delivery of an order that is still to be made.
CREATE TABLE DigitalDeliveryQueue (
    DigitalDeliveryID INT NOT NULL AUTO_INCREMENT,
    OrderID INT NOT NULL,
    PRIMARY KEY (DigitalDeliveryID),
    KEY OrderID (OrderID),
    CONSTRAINT DigitalDeliveryQueue_Order FOREIGN KEY (OrderID) REFERENCES Orders (OrderID) ON DELETE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- The object an identification key was once matched to in a job; the first match of a key
-- stays.
CREATE TABLE IdentifiedLookups (
    JobID INT NOT NULL,
    IdentifyKey VARCHAR(255) CHARACTER SET utf8mb4 COLLATE utf8mb4_bin NOT NULL,
    SubjectID INT NULL,
    FamilyID INT NULL,
    FolderID INT NULL,
    PRIMARY KEY (JobID, IdentifyKey),
    CONSTRAINT IdentifiedLookups_Job FOREIGN KEY (JobID) REFERENCES Jobs (JobID) ON DELETE CASCADE,
    CONSTRAINT IdentifiedLookups_Subject FOREIGN KEY (SubjectID) REFERENCES Subjects (SubjectID) ON DELETE CASCADE,
    CONSTRAINT IdentifiedLookups_Family FOREIGN KEY (FamilyID) REFERENCES Families (FamilyID) ON DELETE CASCADE,
    CONSTRAINT IdentifiedLookups_Folder FOREIGN KEY (FolderID) REFERENCES Folders (FolderID) ON DELETE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- Order sets and pre-orders. An order set gathers pre-orders of one job; a pre-order is taken
-- for a subject, a family or a folder, under an order set and a customer or none (NULL),
-- and lists its package lines by Sequence from 0. The sets and customers go with their job,
-- a pre-order's lines with the pre-order; a removed set leaves its pre-orders under its id.
-- A pre-order is Processed once an order has been made from it.
CREATE TABLE PreOrderSets (
    PreOrderSetID INT NOT NULL AUTO_INCREMENT,
    JobID INT NOT NULL,
    Name VARCHAR(255) NULL,
    PRIMARY KEY (PreOrderSetID),
    KEY Job (JobID),
    CONSTRAINT PreOrderSets_Job FOREIGN KEY (JobID) REFERENCES Jobs (JobID) ON DELETE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

ALTER TABLE Customers
    ADD COLUMN JobID INT NULL,
    ADD COLUMN Username VARCHAR(255) NULL,
    ADD COLUMN Email VARCHAR(255) NULL,
    ADD COLUMN Lastname VARCHAR(255) NULL,
    ADD COLUMN Firstname VARCHAR(255) NULL,
    ADD KEY JobUser (JobID, Username),
    ADD CONSTRAINT Customers_Job FOREIGN KEY (JobID) REFERENCES Jobs (JobID) ON DELETE CASCADE;

ALTER TABLE PreOrders
    ADD COLUMN CustomerID INT NULL,
    ADD COLUMN Processed SMALLINT NOT NULL DEFAULT 0,
    ADD KEY Subject (SubjectID, PreOrderSetID),
    ADD KEY Family (FamilyID, PreOrderSetID),
    ADD KEY Folder (FolderID, PreOrderSetID),
    ADD KEY Customer (CustomerID),
    ADD CONSTRAINT PreOrders_Customer FOREIGN KEY (CustomerID) REFERENCES Customers (CustomerID) ON DELETE SET NULL;

CREATE TABLE PreOrderItems (
    PreOrderItemID INT NOT NULL AUTO_INCREMENT,
    PreOrderID INT NOT NULL,
    Sequence SMALLINT NOT NULL,
    PackageCode VARCHAR(64) NULL,
    Options TEXT NULL,
    Copies INT UNSIGNED NULL,
    PRIMARY KEY (PreOrderItemID),
    UNIQUE KEY PreOrderSequence (PreOrderID, Sequence),
    CONSTRAINT PreOrderItems_PreOrder FOREIGN KEY (PreOrderID) REFERENCES PreOrders (PreOrderID) ON DELETE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- A job's price list is its offer.
DELIMITER //
CREATE FUNCTION JobPriceListID(job INT) RETURNS INT
    READS SQL DATA
BEGIN
    RETURN (SELECT OfferID FROM Jobs WHERE JobID = job);
END//
DELIMITER ;

-- What the number of packages costs when the package is in the price list; NULL otherwise.
DELIMITER //
CREATE FUNCTION PackageSellPrice(package INT, priceList INT, number INT) RETURNS DECIMAL(19,4)
    READS SQL DATA
BEGIN
    RETURN (SELECT Price * number FROM Packages WHERE PackageID = package AND OfferID = priceList);
END//
DELIMITER ;

-- A new random key of 8 characters from 23456789ABCDEFGHJKLMNPQRSTUVWXYZ (no 0, 1, I, O),
-- for jobs and the other records that carry a short public key; never one a job or a
-- customer has.
DELIMITER //
CREATE FUNCTION RandomUserKey() RETURNS CHAR(8) CHARACTER SET ascii
    NOT DETERMINISTIC
    READS SQL DATA
BEGIN
    -- ASCII, so that the key compares with key columns of any collation.
    DECLARE alphabet CHAR(32) CHARACTER SET ascii DEFAULT '23456789ABCDEFGHJKLMNPQRSTUVWXYZ';
    DECLARE bytes BINARY(8);
    DECLARE result CHAR(8) CHARACTER SET ascii;
    DECLARE position INT;
    REPEAT
        -- 256 is a multiple of 32, so the low five bits of a random byte pick evenly.
        SET bytes = RANDOM_BYTES(8), result = '', position = 1;
        WHILE position <= 8 DO
            SET result = CONCAT(result, SUBSTRING(alphabet, (ASCII(SUBSTRING(bytes, position, 1)) & 31) + 1, 1));
            SET position = position + 1;
        END WHILE;
    UNTIL NOT EXISTS (SELECT 1 FROM Jobs WHERE JobKey = result)
        AND NOT EXISTS (SELECT 1 FROM Customers WHERE CustomerKey = result) END REPEAT;
    RETURN result;
END//
DELIMITER ;

-- How a subject reads in a list of names where its detail columns are out of reach (a
-- family's members): its key, or its row id when it has none.
DELIMITER //
CREATE FUNCTION SubjectIdentity(subject INT) RETURNS VARCHAR(64)
    READS SQL DATA
BEGIN
    RETURN (SELECT IFNULL(NULLIF(SubjectKey, ''), CAST(SubjectID AS CHAR)) FROM Subjects WHERE SubjectID = subject);
END//
DELIMITER ;

-- The products an order asks for: the offer whose packages a job's pre-orders name (its
-- price list), and the options of one product type out of an item's package options
-- ("<tag>key=value,...</tag>" per type: 1 portrait, 2 composite, 3 group), as the key=value
-- list between the type's tags; empty when the options have none of the type.
CREATE FUNCTION JobOfferID(job INT) RETURNS INT READS SQL DATA RETURN JobPriceListID(job);

DELIMITER //
CREATE FUNCTION ExtractProductOption(options TEXT, productType INT) RETURNS TEXT
    DETERMINISTIC
BEGIN
    DECLARE tag VARCHAR(16) DEFAULT ELT(productType, 'portrait', 'composite', 'group');
    DECLARE opening INT;
    DECLARE closing INT;
    IF options IS NULL OR tag IS NULL THEN
        RETURN '';
    END IF;
    SET opening = LOCATE(CONCAT('<', tag, '>'), options);
    IF opening = 0 THEN
        RETURN '';
    END IF;
    SET opening = opening + CHAR_LENGTH(tag) + 2;
    SET closing = LOCATE(CONCAT('</', tag, '>'), options, opening);
    IF closing = 0 THEN
        RETURN '';
    END IF;
    RETURN SUBSTRING(options, opening, closing - opening);
END//
DELIMITER ;

-- The auxiliary bitmap store of the jobs whose Auxiliary is NULL: the tables of a second
-- database beside this one, named after it with "_aux" (this database "vellacord", the store
-- "vellacord_aux"). Each id column holds the id of its object in this database; ImageSizes
-- holds the rendition sizes of every job, Images one row per image and size.
SET @aux_db = CONCAT('`', REPLACE(DATABASE(), '`', '``'), '_aux`');
EXECUTE IMMEDIATE CONCAT('CREATE DATABASE ', @aux_db, ' CHARACTER SET utf8mb4 COLLATE utf8mb4_unicode_ci');
EXECUTE IMMEDIATE CONCAT('CREATE TABLE ', @aux_db, '.ImageSizes (',
    'JobID INT NOT NULL, Type SMALLINT NOT NULL, Size INT NOT NULL, Quality INT NOT NULL, ',
    'PRIMARY KEY (JobID, Type, Size)',
    ') ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci');
EXECUTE IMMEDIATE CONCAT('CREATE TABLE ', @aux_db, '.Images (',
    'ImageID INT NOT NULL, Filename VARCHAR(255) NOT NULL, Size INT NOT NULL, Quality INT NOT NULL, ',
    'Image LONGBLOB NOT NULL, PRIMARY KEY (ImageID, Size), KEY Size (Size)',
    ') ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci');
EXECUTE IMMEDIATE CONCAT('CREATE TABLE ', @aux_db, '.Backgrounds (',
    'BackgroundID INT NOT NULL, Filename VARCHAR(255) NOT NULL, Image LONGBLOB NOT NULL, ',
    'PRIMARY KEY (BackgroundID)',
    ') ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci');
EXECUTE IMMEDIATE CONCAT('CREATE TABLE ', @aux_db, '.Masks (',
    'MaskID INT NOT NULL, Filename VARCHAR(255) NOT NULL, Image LONGBLOB NOT NULL, ',
    'PRIMARY KEY (MaskID)',
    ') ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci');
EXECUTE IMMEDIATE CONCAT('CREATE TABLE ', @aux_db, '.Graphics (',
    'GraphicID INT NOT NULL, Filename VARCHAR(255) NOT NULL, ',
    'Bitmap LONGBLOB NULL, Vector LONGBLOB NULL, Mask LONGBLOB NULL, ',
    'PRIMARY KEY (GraphicID)',
    ') ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci');

-- The schema level of this database, and the lowest program level that may use it.
INSERT INTO Settings (KeyName, IntegerValue) VALUES
    ('SchemaVersion', 2460221),
    ('SchemaCompatibility', 2460221);
