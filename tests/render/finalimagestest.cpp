/*
 * Checks the image modes that belong to a document for as long as someone holds its state.
 * ForDocument gives holders of the same address one shared state, and a scope sets a mode there
 * for its lifetime and puts back what it found. The tests cover copied and nested scopes, the end
 * of a state, and two threads that let go of one state and ask for the next.
 */
#include "render/finalimages.h"

#include <gtest/gtest.h>

#include <optional>
#include <thread>

namespace {

// Any address stands for a document.
const int kDocument = 1;
// A second address, to show that a scope leaves other documents alone.
const int kOtherDocument = 2;

TEST(FinalImages, WithoutAScopeEveryKindHasNoMode)
{
    const std::shared_ptr<FinalImages> page = FinalImages::ForDocument(&kDocument);
    for (const std::int32_t kind : {0, 1, 2, 7})
        EXPECT_EQ(page->ModeFor(kind), FinalImages::kNoMode) << kind;
    // A null document gets a usable state too, so callers need no check of their own.
    EXPECT_EQ(FinalImages::ForDocument(nullptr)->ModeFor(0), FinalImages::kNoMode);
}

TEST(FinalImages, AScopeSetsEveryKindOfItsDocumentUntilItsLastCopyGoes)
{
    const std::shared_ptr<FinalImages> first = FinalImages::ForDocument(&kDocument);
    const std::shared_ptr<FinalImages> second = FinalImages::ForDocument(&kDocument);
    const std::shared_ptr<FinalImages> other = FinalImages::ForDocument(&kOtherDocument);
    EXPECT_EQ(first, second);
    {
        // Lives outside the inner block, so the copy outlasts the scope it was taken from.
        std::optional<FinalImageModeScope> copy;
        {
            const FinalImageModeScope scope(&kDocument, FinalImages::kDrafts);
            copy = scope;
        }
        for (const std::int32_t kind : {0, 1, 5}) {
            EXPECT_EQ(first->ModeFor(kind), FinalImages::kDrafts) << kind;
            EXPECT_EQ(second->ModeFor(kind), FinalImages::kDrafts) << kind;
            EXPECT_EQ(other->ModeFor(kind), FinalImages::kNoMode) << kind;
        }
    }
    EXPECT_TRUE(first->GetModes().empty());
    EXPECT_EQ(first->ModeFor(0), FinalImages::kNoMode);
}

TEST(FinalImages, NestedScopesRestoreInReverse)
{
    const std::shared_ptr<FinalImages> page = FinalImages::ForDocument(&kDocument);
    // A mode of its own for kind 3, which the scopes must cover and then give back.
    page->SetModes({{3, FinalImages::kFullImages}});
    {
        const FinalImageModeScope outer(&kDocument, FinalImages::kDrafts);
        {
            const FinalImageModeScope inner(&kDocument, FinalImages::kFullImages);
            EXPECT_EQ(page->ModeFor(0), FinalImages::kFullImages);
        }
        EXPECT_EQ(page->ModeFor(0), FinalImages::kDrafts);
        // The scope wins over the mode set for this very kind.
        EXPECT_EQ(page->ModeFor(3), FinalImages::kDrafts);
    }
    EXPECT_EQ(page->GetModes(), (FinalImages::Modes{{3, FinalImages::kFullImages}}));
    EXPECT_EQ(page->ModeFor(0), FinalImages::kNoMode);
}

TEST(FinalImages, AStateGoesWithItsHoldersAndANewPageStartsEmptyUnlessAScopeHoldsIt)
{
    std::weak_ptr<FinalImages> gone;
    {
        const std::shared_ptr<FinalImages> page = FinalImages::ForDocument(&kDocument);
        page->SetModes({{0, FinalImages::kFullImages}});
        // A weak pointer observes the state without keeping it alive.
        gone = page;
    }
    EXPECT_TRUE(gone.expired());
    EXPECT_TRUE(FinalImages::ForDocument(&kDocument)->GetModes().empty());

    const FinalImageModeScope scope(&kDocument, FinalImages::kDrafts);
    // No shared pointer is held here, so the scope itself must be what keeps the state.
    EXPECT_EQ(FinalImages::ForDocument(&kDocument)->ModeFor(4), FinalImages::kDrafts);
}

// The last holder of a state may let go on one thread while another makes the document's next
// state: the going state must not take the new one's entry with it.
TEST(FinalImages, ANewerStateOfTheSameDocumentStaysRegistered)
{
    // Repeated because the outcome depends on how the two threads happen to meet.
    for (int round = 0; round < 200; ++round) {
        std::shared_ptr<FinalImages> old = FinalImages::ForDocument(&kDocument);
        // Marks the old state: a new one starts empty.
        old->SetModes({{9, FinalImages::kDrafts}});
        std::thread release([&old] { old.reset(); });
        std::shared_ptr<FinalImages> newer;
        // Until the old state is gone, ForDocument may return it again, and its mark for kind 9
        // shows that. The loop ends with the first unmarked state.
        while (!newer) {
            std::shared_ptr<FinalImages> state = FinalImages::ForDocument(&kDocument);
            if (state->GetModes().empty())
                newer = std::move(state);
        }
        // Joined before the check, so that letting go of the old pointer is over when the entry is
        // looked up.
        release.join();
        ASSERT_EQ(FinalImages::ForDocument(&kDocument), newer) << "round " << round;
    }
}

} // namespace
