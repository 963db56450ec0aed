/*
 * Builds the effects sheet from four pages whose index is shared by m_pages, the tree's items and
 * the stack. A choice in the tree and a call from outside both end in SetActivePage, which brings
 * stack, caption and tree into line. EditDesignEffects runs the sheet modally over effects that
 * the pages edit in place.
 */
#include "design/editors/designeffectsdlg.h"

#include "design/editors/designeffectppg.h"

#include "resources/stringids.h"
#include "resources/stringtable.h"
#include "shell/controls/dialogbuttons.h"
#include "shell/controls/dialogopeningsize.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

CDesignEffectsDlg::CDesignEffectsDlg(CDesignEffects& effects, std::function<void()> changed, QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(LoadStringResource(IDS_EFFECTS));
    m_pages = {NewDropShadowPage(effects, changed), NewOuterGlowPage(effects, changed),
               NewInnerGlowPage(effects, changed), NewOutlinePage(effects, changed)};
    m_tree = new QTreeWidget;
    m_tree->setHeaderHidden(true);
    m_tree->setRootIsDecorated(false);
    m_stack = new QStackedWidget;
    for (CDesignEffectPpg* page : m_pages) {
        m_tree->addTopLevelItem(new QTreeWidgetItem(QStringList{page->Caption()}));
        m_stack->addWidget(page);
    }
    int widest = 0;
    for (const CDesignEffectPpg* page : m_pages)
        widest = std::max(widest, m_tree->fontMetrics().horizontalAdvance(page->Caption()));
    // A widest caption of 90 with a frame of 1 and an indentation of 20 gives 90 + 2 + 20 + 16 =
    // 128.
    m_tree->setFixedWidth(widest + 2 * m_tree->frameWidth() + m_tree->indentation() + 16);
    m_caption = new QLabel;
    QFont bold = m_caption->font();
    bold.setBold(true);
    m_caption->setFont(bold);
    m_caption->setFrameShape(QFrame::StyledPanel);
    m_caption->setMargin(3);

    auto* pageColumn = new QVBoxLayout;
    pageColumn->addWidget(m_caption);
    pageColumn->addWidget(m_stack, 1);
    auto* row = new QHBoxLayout;
    row->addWidget(m_tree);
    row->addLayout(pageColumn, 1);
    auto* column = new QVBoxLayout(this);
    column->addLayout(row, 1);
    AddOkCancelRow(*this, *column);
    // Connected after the tree is filled, so that building it cannot call SetActivePage half-way.
    // The item is null when the tree loses its current one.
    connect(m_tree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        if (item)
            SetActivePage(m_tree->indexOfTopLevelItem(item));
    });
    SetActivePage(0);
    OpenAtLayoutSize(*this);
}

void CDesignEffectsDlg::SetActivePage(int index)
{
    if (index < 0 || index >= PageCount())
        return;
    m_stack->setCurrentIndex(index);
    m_caption->setText(m_pages[index]->Caption());
    // Setting the current item calls back in here through currentItemChanged; the comparison ends
    // that second call, since the tree then already agrees.
    if (m_tree->indexOfTopLevelItem(m_tree->currentItem()) != index)
        m_tree->setCurrentItem(m_tree->topLevelItem(index));
}

int CDesignEffectsDlg::ActivePage() const
{
    return m_stack->currentIndex();
}

bool EditDesignEffects(CDesignEffects& effects, QWidget* parent, std::function<void()> changed)
{
    CDesignEffectsDlg dialog(effects, std::move(changed), parent);
    return dialog.exec() == QDialog::Accepted;
}
