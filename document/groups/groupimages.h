#pragma once

#include "foundation/archive/objectid.h"

#include <QString>
#include <QVector>

#include <cstdint>
#include <vector>

class Archive;

// A group page's images, in page order, with the page's own image at the front. Implicitly
// shared: copies keep one list until either is modified.
class CGroupImages {
public:
    struct IMAGE {
        IMAGE() = default;
        // An entry the program makes from an image: no description, no second id.
        explicit IMAGE(const CObjectID& image)
            : ImageID(image)
        {
        }
        IMAGE(const CObjectID& image, const QString& description, const CObjectID& extra = CObjectID())
            : ImageID(image)
            , Description(description)
            , ExtraID(extra)
        {
        }

        CObjectID ImageID;
        QString Description;
        // Kept by job files and carried unchanged; the job database does not keep it.
        CObjectID ExtraID;

        friend bool operator==(const IMAGE&, const IMAGE&) = default;
    };

    bool IsEmpty() const { return m_images.isEmpty(); }
    std::int32_t GetCount() const { return m_images.size(); }
    // The first entry; an empty one for an empty list, so a page without images has no page
    // image.
    const IMAGE& GetFirst() const;
    std::vector<CObjectID> GetImageIds() const;
    const IMAGE& GetAt(std::int32_t index) const { return m_images.at(index); }
    // For changing the entry: the list stops sharing first.
    IMAGE& GetAt(std::int32_t index) { return m_images[index]; }
    // Before the position; 0 at the front.
    void InsertAt(std::int32_t position, const IMAGE& image);
    // A position outside the list does nothing.
    void RemoveAt(std::int32_t position);
    void Append(const CGroupImages& other);
    void Append(const IMAGE& image) { m_images.append(image); }

    QVector<IMAGE>::const_iterator begin() const { return m_images.cbegin(); }
    QVector<IMAGE>::const_iterator end() const { return m_images.cend(); }

    friend bool operator==(const CGroupImages&, const CGroupImages&) = default;

private:
    QVector<IMAGE> m_images;
};

// The stored form: schema word 0x0100, u32 count, then per entry schema word 0x0100, image
// id, description and second id. The reader takes any word of high byte 1 and appends to the
// list it is given.
Archive& ReadGroupImages(Archive& archive, CGroupImages& images);
Archive& WriteGroupImages(Archive& archive, const CGroupImages& images);
