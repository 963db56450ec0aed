// The designer's shared edit state: which version and page its windows edit, and how the
// version and orientation commands move it.
#include "platform/designengine/designenginetestsupport.h"

#include "design/designeditevents.h"
#include "design/designproxy.h"
#include "design/designuser.h"
#include "document/templates/designkinds.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// The customer version cases below start from this kind, while the orientation page cases start
// from kGroup.
constexpr int kPackLayout = 0;
constexpr int kGroup = 4;

// Stands for one more window on a proxy. It counts the version changes that reach it and answers
// true to every event, so it holds nothing back from other listeners.
class VersionListener : public CDesignUser {
public:
    using CDesignUser::CDesignUser;
    bool OnEvent(EventSource*, Event& event) override
    {
        if (dynamic_cast<DesignEditVersionChanged*>(&event))
            ++changes;
        return true;
    }
    int changes = 0;
};

class DesignEditStateTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { designenginetest::RegisterEngines(); }

    // The split is made on the bare template before the proxy takes ownership of it, so the proxy
    // already finds the orientation pages when it picks its starting page.
    static std::shared_ptr<CDesignProxy> ProxyOf(int kind, bool split)
    {
        std::unique_ptr<CDesignTemplate> design = NewDesignTemplate(kind);
        if (split)
            design->MakeOrientationPages(kVersionPrintable, true);
        return std::make_shared<CDesignProxy>(std::move(design));
    }
};

TEST_F(DesignEditStateTest, AProxyStartsOnTheHorizontalPageOnlyOfASplitPrintableVersion)
{
    EXPECT_EQ(ProxyOf(kGroup, false)->GetPageSelector(), kPageSingle);
    EXPECT_EQ(ProxyOf(kGroup, true)->GetPageSelector(), kPageHorizontal);
    // Without a template there is no version to look up, and the state still has to name one: the
    // printable.
    EXPECT_EQ(CDesignProxy(nullptr).GetVersion(), kVersionPrintable);
}

struct CommandCase {
    const char* name;
    // The template kind and whether its printable version is split before any window is attached.
    int kind;
    bool split;
    // Run before the command, on the printable version's single page when empty.
    std::function<void(CDesignUser&)> before;
    std::function<void(CDesignUser&)> command;
    // The state expected after the command. Both values are read from the window that ran it.
    int version;
    int selector;
};

class EditCommands : public DesignEditStateTest, public ::testing::WithParamInterface<CommandCase> {};

TEST_P(EditCommands, MoveTheEditStateAndTellEveryWindow)
{
    const CommandCase& c = GetParam();
    const std::shared_ptr<CDesignProxy> proxy = ProxyOf(c.kind, c.split);
    VersionListener user(proxy);
    VersionListener other(proxy);
    if (c.before)
        c.before(user);
    // The preparing step fires changes of its own. Clearing the count here leaves only those of
    // the command under test.
    other.changes = 0;
    c.command(user);
    EXPECT_EQ(user.GetVersion(), c.version);
    EXPECT_EQ(user.GetPageSelector(), c.selector);
    // Counted on the window that did not run the command, so the event must have travelled through
    // the shared proxy. One event is expected even where version and page stay put, as when a
    // missing customer version is opened and the printable is shown again.
    EXPECT_EQ(other.changes, 1);
    // The selector must name a page that exists. After KeepOrientationPage, for example, a
    // selector left on the vertical page would have nothing behind it.
    EXPECT_NE(user.GetCurrentPage(false).Get(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EditCommands,
    ::testing::Values(
        // The split copies over: the customer version of a split layout opens on its horizontal page.
        CommandCase{"CustomerOfASplitLayoutShowsItsHorizontalPage", kPackLayout, true,
                    [](CDesignUser& u) { u.ShowOrientationPage(kPageHorizontal); u.OpenVersion(kVersionPrintable); },
                    [](CDesignUser& u) { u.MakeCustomerVersion(); }, kVersionCustomer, kPageHorizontal},
        CommandCase{"DiscardingTheCustomerReturnsToASplitPrintable", kPackLayout, true,
                    [](CDesignUser& u) { u.MakeCustomerVersion(); },
                    [](CDesignUser& u) { u.DiscardCustomerVersion(); }, kVersionPrintable, kPageHorizontal},
        CommandCase{"DiscardingTheCustomerReturnsToASinglePrintable", kPackLayout, false,
                    [](CDesignUser& u) { u.MakeCustomerVersion(); },
                    [](CDesignUser& u) { u.DiscardCustomerVersion(); }, kVersionPrintable, kPageSingle},
        CommandCase{"OpeningAMissingVersionOpensThePrintable", kPackLayout, false, nullptr,
                    [](CDesignUser& u) { u.OpenVersion(kVersionCustomer); }, kVersionPrintable, kPageSingle},
        CommandCase{"AnUnsplitVersionShowsOnlyItsSinglePage", kGroup, false, nullptr,
                    [](CDesignUser& u) { u.ShowOrientationPage(kPageVertical); }, kVersionPrintable, kPageSingle},
        CommandCase{"SplittingAGroupEditsItsHorizontalPage", kGroup, false, nullptr,
                    [](CDesignUser& u) { u.MakeOrientationPages(); }, kVersionPrintable, kPageHorizontal},
        CommandCase{"ASplitGroupShowsItsVerticalPage", kGroup, false, [](CDesignUser& u) { u.MakeOrientationPages(); },
                    [](CDesignUser& u) { u.ShowOrientationPage(kPageVertical); }, kVersionPrintable, kPageVertical},
        CommandCase{"KeepingOnePageJoinsTheVersion", kGroup, true, [](CDesignUser& u) { u.ShowOrientationPage(kPageVertical); },
                    [](CDesignUser& u) { u.KeepOrientationPage(); }, kVersionPrintable, kPageSingle}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DesignEditStateTest, AWindowFollowsOnlyTheTemplateOfItsProxy)
{
    const std::shared_ptr<CDesignProxy> first = ProxyOf(kGroup, false);
    std::weak_ptr<CDesignProxy> firstAlive = first;
    VersionListener user(first);
    const std::shared_ptr<CDesignProxy> second = ProxyOf(kGroup, false);
    VersionListener watcher(second);
    // From here the user listens to the second template. Its count is not reset afterwards, so the
    // single change expected below also shows that the move itself added none.
    user.SetProxy(second);
    EXPECT_EQ(user.GetDesign(), second->GetDesign());

    // Attached to the first proxy after the user has left it, to show that a change of the second
    // template does not reach the first one's windows.
    VersionListener oldWatcher(first);
    // The printable version is already open, and opening it again still tells the windows.
    watcher.OpenVersion(kVersionPrintable);
    EXPECT_EQ(user.changes, 1);
    EXPECT_EQ(oldWatcher.changes, 0);
}

TEST_F(DesignEditStateTest, WithoutATemplateTheCommandsDoNothing)
{
    // The proxy exists but holds no template, so the commands have to check the template and not
    // just the proxy.
    VersionListener user(std::make_shared<CDesignProxy>(nullptr));
    user.MakeCustomerVersion();
    user.MakeOrientationPages();
    user.ShowOrientationPage(kPageVertical);
    EXPECT_EQ(user.GetCurrentPage(false).Get(), nullptr);
    EXPECT_FALSE(user.CanUseOrientationPages());
    // A command that did nothing must not announce a change either, or windows would reload for no
    // reason.
    EXPECT_EQ(user.changes, 0);
}

} // namespace
