#include "design/designimageview.h"

#include "design/designeditevents.h"
#include "design/designimageview_p.h"
#include "document/templates/design.h"
#include "document/templates/designevents.h"

#include <QEvent>
#include <QFocusEvent>
#include <QResizeEvent>

namespace {

// The extent the copied-effects records start from: relative, the whole element.
constexpr PageExtent kWholeExtent{qyvImage::kUnitRelative, 1.0, 1.0, 0.0};

} // namespace

CDesignImageView::CDesignImageView(QWidget* parent)
    : QWidget(parent)
    , CDesignUser(nullptr)
    , m_clipboard(std::make_unique<CClipboard>())
    , m_undo(std::make_unique<CUndo>(kUndoCapacity))
    , m_composite(this, this)
    , m_copiedEffectsAbstract(kWholeExtent)
    , m_copiedEffectsOther(kWholeExtent)
{
    setObjectName(QStringLiteral("designView"));
    m_composite.setObjectName(QStringLiteral("designComposite"));
    m_composite.installEventFilter(this);
    setFocusProxy(&m_composite);
    m_commands = CommandTable();
}

CDesignImageView::~CDesignImageView()
{
    // The proxy's events must not reach a view that is half gone.
    SetProxy(nullptr);
}

bool CDesignImageView::OnCmdMsg(unsigned int id, CCmdUI* ui)
{
    return DispatchViewCommand(m_commands, id, ui);
}

std::vector<ViewCommand> CDesignImageView::CommandTable()
{
    return EditingCommandTable();
}

void CDesignImageView::OnConnect(EventSource*)
{
}

void CDesignImageView::OnDisconnect(EventSource*)
{
}

bool CDesignImageView::OnEvent(EventSource*, Event&)
{
    return false;
}

void CDesignImageView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_composite.setGeometry(rect());
}

void CDesignImageView::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    m_composite.setFocus();
}

bool CDesignImageView::eventFilter(QObject* watched, QEvent* event)
{
    return QWidget::eventFilter(watched, event);
}

void CDesignImageView::OnRubberBandEnd()
{
}

void CDesignImageView::OnSelectionChanged()
{
}

void CDesignImageView::OnImageChanged()
{
}

void CDesignImageView::OnDragStart()
{
}

void CDesignImageView::OnDragEnd()
{
}
