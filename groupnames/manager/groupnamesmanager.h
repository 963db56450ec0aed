#pragma once

#include "document/images/faces.h"
#include "foundation/archive/objectid.h"
#include "groupnames/models/groupnamesfacessources.h"

#include <QByteArray>
#include <QHash>
#include <QImage>
#include <QList>
#include <QObject>
#include <QPair>
#include <QSharedPointer>
#include <QString>

#include <cstdint>
#include <memory>

class CGroupNames;
class CTheDocument;
class GroupNamesFacesModel;
class GroupNamesRowsModel;
class QProgressDialog;

// The names of one group page while the user edits them: it fills the faces and rows models
// from the page's stored record, stores them back on save, generates names from the group
// image (detection, rows, row titles, recognition) and offers the editor's subject commands.
// It reaches the job only through the document, and catches nothing: the document's and the
// face engine's errors go to the command that called it. User-interface thread only.
class GroupNamesManager : public QObject {
    Q_OBJECT

public:
    // What the last load found: nothing loaded, a list of names without faces (a record
    // without rows, or a place without a face), or faces on every place.
    enum Mode : std::int32_t { ModeNone = 0, ModeNames = 1, ModeFaces = 2 };

    explicit GroupNamesManager(CTheDocument* document);
    ~GroupNamesManager() override;
    GroupNamesManager(const GroupNamesManager&) = delete;
    GroupNamesManager& operator=(const GroupNamesManager&) = delete;

    CObjectID groupId() const;
    std::int32_t mode() const;
    GroupNamesFacesModel* facesModel() const;
    GroupNamesRowsModel* rowsModel() const;

signals:
    void loaded();
    void saved();
    void cleaned();
    void cleared();
    void changed();

public slots:
    void load(CObjectID group_id);
    // As load, with the picture of the page's group image already read.
    void load(CObjectID group_id, const QImage& picture);
    void save();
    // The document changed the page's names: loads them again unless the change is our own.
    void changed(CObjectID group_id);
    void reset();
    void clear();
    // The next recognition collects the subjects' reference templates again.
    void clean();
    void generate(Faces* faces, QProgressDialog* progress = nullptr);
    // As generate, from a picture of the page's group image in which the engine has found the
    // faces already.
    void generate(const Faces::PictureFaces& found, Faces* faces, QProgressDialog* progress = nullptr);
    // What reads the picture of the page's group image that generate looks at, on any
    // thread; empty for a page without one.
    static Faces::PictureMaker groupPictureMaker(CTheDocument& document, const CObjectID& group_id);
    // A batch that finds the faces of group pictures as generate looks for them, holding at
    // most held pictures ahead.
    static std::unique_ptr<Faces::Batch> groupPictureBatch(Faces* faces, int held);
    void resetRows();
    void refreshSubject(QString key);
    void refreshFamily(QString key);
    void refreshFolder(QString key);
    void setSubject(int row_ix, int face_ix, QString key);
    void addSubject(int row_ix, QString key);
    void addMissing(int row_ix);

private slots:
    void detectFaces(QProgressDialog* progress, Faces* faces);
    // The faces found, without those far from the mean size, put in rows.
    void arrangeFaces(const QList<Face>& found);
    void recognizeFaces(QProgressDialog* progress, Faces* faces);

private:
    // Subjects' display names for the faces model.
    struct DescriptionSource : GroupNamesFacesDescriptionSource {
        explicit DescriptionSource(CTheDocument* document);
        QString description(const QString& key) override;

        CTheDocument* document;
    };

    // Subjects' reference templates for the faces model: one per matched image that holds
    // exactly one face, the primary image first. Kept for the manager's life once found.
    struct ImagesSource : GroupNamesFacesImagesSource {
        explicit ImagesSource(CTheDocument* document);
        QList<QPair<QByteArray, QImage>> images(const QString& key) override;

        CTheDocument* document;
        QHash<QString, QList<QPair<QByteArray, QImage>>> profiles;
    };

    void modelChanged();
    // Loads the first image of the page into the faces model; false when the page has none.
    bool loadGroupImage();
    void showGroupImage(const QImage& picture);
    // Loads the page with its group image read already, or read here without one.
    void loadPage(const CObjectID& group_id, const QImage* picture);
    void fillModels(const CGroupNames& names);
    // Empty for no subject or one the job no longer holds.
    QString keyOfSubject(const CObjectID& subject) const;
    CGroupNames namesFromModels() const;
    void referenceFolderMembers(const CGroupNames& names);
    // The reference templates of every subject, labelled "key/n"; none when the user cancelled.
    QSharedPointer<Faces::TemplateIndex> collectProfiles(QProgressDialog* progress, Faces* faces);

    CTheDocument* m_document;
    CObjectID m_groupId;
    QImage m_image;
    std::int32_t m_mode = ModeNone;
    bool m_modified = false;
    bool m_saving = false;
    std::unique_ptr<ImagesSource> m_imagesSource;
    std::unique_ptr<DescriptionSource> m_descriptionSource;
    std::unique_ptr<GroupNamesFacesModel> m_facesModel;
    std::unique_ptr<GroupNamesRowsModel> m_rowsModel;
    QSharedPointer<Faces::TemplateIndex> m_templateIndex;
};
