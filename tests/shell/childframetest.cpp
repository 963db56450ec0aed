#include "shell/childframe.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

namespace {

class CountingFrame : public CChildFrame {
public:
    int shows = 0;
    int hides = 0;

protected:
    void OnShow() override { ++shows; }
    void OnHide() override { ++hides; }
};

TEST(ChildFrame, StaysHiddenUntilShownAndTellsEachChangeOnce)
{
    QWidget frame;
    frame.show();
    CountingFrame pane;
    ASSERT_TRUE(pane.CreatePane(&frame, QRect(0, 0, 200, 100), 3));
    EXPECT_FALSE(pane.isVisible());
    EXPECT_EQ(pane.GetChildId(), 3);
    EXPECT_EQ(pane.parentWidget(), &frame);

    pane.ShowFrame();
    pane.ShowFrame();
    EXPECT_TRUE(pane.isVisible());
    EXPECT_EQ(pane.shows, 1);
    pane.HideFrame();
    pane.HideFrame();
    EXPECT_FALSE(pane.isVisible());
    EXPECT_EQ(pane.hides, 1);
    EXPECT_EQ(pane.GetMenuId(), 0u);
}

// A view: a command target with a field of its own.
class FieldView : public QWidget, public CCmdTarget {
public:
    explicit FieldView(QWidget* parent)
        : QWidget(parent)
        , field(new QLineEdit(this))
    {
        (new QVBoxLayout(this))->addWidget(field);
    }
    QLineEdit* field;
};

TEST(ChildFrame, TheActiveViewIsTheOneSetOrTheLastViewThatTookTheFocus)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* pane = new CChildFrame;
    layout->addWidget(pane);
    auto* outside = new QLineEdit(&window);
    layout->addWidget(outside);
    auto* client = new QWidget;
    auto* clientLayout = new QVBoxLayout(client);
    auto* first = new FieldView(client);
    auto* second = new FieldView(client);
    auto* plain = new QLineEdit(client);
    for (QWidget* widget : {static_cast<QWidget*>(first), static_cast<QWidget*>(second), static_cast<QWidget*>(plain)})
        clientLayout->addWidget(widget);
    pane->setCentralWidget(client);
    pane->show();
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    EXPECT_EQ(pane->GetActiveView(), nullptr);

    second->field->setFocus();
    EXPECT_EQ(pane->GetActiveView(), second);
    plain->setFocus();
    outside->setFocus();
    EXPECT_EQ(pane->GetActiveView(), second) << "focus outside the views leaves the view";

    pane->SetActiveView(first);
    EXPECT_EQ(pane->GetActiveView(), first);
    pane->SetActiveView(plain);
    EXPECT_EQ(pane->GetActiveView(), nullptr) << "a widget that takes no commands is no view";
}

} // namespace
