#pragma once

#include <cstdint>
#include <map>
#include <memory>

// Whether the pages of a document place job images from their draft bitmaps or from the full
// processed bitmaps. A print run chooses for the whole run, and every page of the printed
// document reads the same state, so the state is one per document, shared by the pages and the
// print run's scope that hold it; it lives as long as one of them does. The page class takes
// these two as its own nested names.
class FinalImages {
public:
    // Modes: none chosen, draft bitmaps, full processed bitmaps.
    static constexpr std::int32_t kNoMode = 0;
    static constexpr std::int32_t kDrafts = 1;
    static constexpr std::int32_t kFullImages = 2;

    // Match kind to mode; kind 0 holds the default for every kind.
    using Modes = std::map<std::int32_t, std::int32_t>;

    // The document's state, made on first use; document may be null for pages without one.
    // Every page and scope of the document gets the same one while any of them holds it.
    static std::shared_ptr<FinalImages> ForDocument(const void* document);

    ~FinalImages();
    FinalImages(const FinalImages&) = delete;
    FinalImages& operator=(const FinalImages&) = delete;

    // The mode for images of a match kind: its own entry, else the default, else none.
    std::int32_t ModeFor(std::int32_t matchKind) const;

    // Only pages and scopes on the user-interface thread read and set the modes.
    const Modes& GetModes() const { return m_modes; }
    void SetModes(Modes modes) { m_modes = std::move(modes); }

private:
    explicit FinalImages(std::uintptr_t key);

    std::uintptr_t m_key;
    Modes m_modes;
};

// Sets one mode for every kind of image of a document until the last copy of the scope goes,
// and then puts back the modes it found; scopes that end in the reverse order of their making
// leave the document as it was before the first.
class FinalImageModeScope {
public:
    FinalImageModeScope(const void* document, std::int32_t mode);

private:
    class Scope;
    std::shared_ptr<Scope> m_scope;
};
