#include "ui/BInfoPanel.h"

#include <QResizeEvent>
#include <QScrollBar>
#include <QWheelEvent>

// --- part details ------------------------------------------------------------

void TPartDetail::SetAlignment(Qt::Alignment aValue)
{
    m_alignment = aValue;
    Owner->Draw();
}

void TPartDetail::SetFont(const QFont &aValue)
{
    m_font = aValue;
    m_parentFont = false;
    Owner->Draw();
}

void TPartDetail::SetLayout(Qt::Alignment aValue)
{
    m_layout = aValue;
    Owner->Draw();
}

void TPartDetail::SetParentFont(bool aValue)
{
    m_parentFont = aValue;
    Owner->Draw();
}

void TPartDetail::SetVisible(bool aValue)
{
    m_visible = aValue;
    // A row shown or hidden moves the rows below it and their alternation.
    Owner->InfoPanel()->RefreshInfo();
}

// --- row ---------------------------------------------------------------------------

TInfoItem::TInfoItem(TBInfoPanel *aPanel)
    : m_panel(aPanel), m_rowPanel(std::make_unique<QFrame>(aPanel->Container())),
      m_captionLabel(new QLabel(m_rowPanel.get())), m_separatorLabel(new QLabel(m_rowPanel.get())),
      m_valueLabel(new QLabel(m_rowPanel.get()))
{
    m_rowPanel->setFrameShape(QFrame::NoFrame);
    m_rowPanel->setAutoFillBackground(true);
    for (QLabel *label : {m_captionLabel, m_separatorLabel, m_valueLabel}) {
        label->setAttribute(Qt::WA_TranslucentBackground);
        label->setTextFormat(Qt::PlainText);
    }
    m_rowPanel->show();
}

TInfoItem::~TInfoItem() = default;

void TInfoItem::SetCaption(const QString &aValue)
{
    m_caption = aValue;
    Draw();
}

void TInfoItem::SetValue(const QString &aValue)
{
    m_value = aValue;
    Draw();
}

void TInfoItem::SetColor(const QColor &aValue)
{
    m_color = aValue;
    m_parentColor = false;
    Draw();
}

void TInfoItem::SetParentColor(bool aValue)
{
    m_parentColor = aValue;
    Draw();
}

void TInfoItem::Assign(const TInfoItem &aSource)
{
    Name = aSource.Name;
    Height = aSource.Height;
    m_caption = aSource.m_caption;
    m_value = aSource.m_value;
    m_color = aSource.m_color;
    m_parentColor = aSource.m_parentColor;
    m_captionDetail = aSource.m_captionDetail;
    m_valueDetail = aSource.m_valueDetail;
    m_captionDetail.Owner = this;
    m_valueDetail.Owner = this;
    Draw();
}

QColor TInfoItem::BackgroundColor() const
{
    if (!m_parentColor)
        return m_color;
    const QColor alternative = m_panel->ColorAlternative();
    if (alternative.isValid() && m_panel->VisibleRowsAbove(this) % 2 == 1)
        return alternative;
    return m_panel->PanelColor();
}

void TInfoItem::Draw()
{
    if (m_panel->UpdateCount() > 0)
        return;
    const bool captionVisible = m_captionDetail.Visible();
    const bool valueVisible = m_valueDetail.Visible();
    if (!captionVisible && !valueVisible) {
        m_rowPanel->hide();
        return;
    }
    const int border = m_panel->BorderWidth();
    const int width = qMax(0, m_panel->viewport()->width() - 2 * border);
    m_rowPanel->setGeometry(border, m_panel->TopOf(this), width, Height);
    m_rowPanel->setContentsMargins(2, 2, 2, 2);
    QPalette palette = m_rowPanel->palette();
    const QColor background = BackgroundColor();
    palette.setColor(QPalette::Window, background.isValid() ? background : m_panel->PanelColor());
    m_rowPanel->setPalette(palette);
    m_rowPanel->show();

    auto placeLabel = [this](QLabel *label, const TPartDetail &part, int left, int labelWidth, const QString &text,
                             Qt::Alignment alignment) {
        label->setGeometry(left, 0, labelWidth, Height);
        label->setAlignment(alignment | part.Layout());
        label->setFont(part.ParentFont() ? m_panel->font() : part.Font());
        label->setText(text);
        label->show();
    };
    int left = 0;
    if (captionVisible) {
        placeLabel(m_captionLabel, m_captionDetail, 5, m_panel->CaptionWidth(), m_caption,
                   m_captionDetail.Alignment());
        left = m_captionLabel->width();
    } else {
        m_captionLabel->clear();
    }
    if (captionVisible && valueVisible) {
        placeLabel(m_separatorLabel, m_captionDetail, left, 20, QStringLiteral(":"), Qt::AlignHCenter);
        left += m_separatorLabel->width();
    } else {
        m_separatorLabel->clear();
    }
    if (valueVisible) {
        placeLabel(m_valueLabel, m_valueDetail, left, qMax(0, m_panel->viewport()->width() - left - 15), m_value,
                   m_valueDetail.Alignment());
    } else {
        m_valueLabel->clear();
    }
}

// --- rows ----------------------------------------------------------------------------

TInfoItem *TInfoItems::Add()
{
    return AddItem(nullptr, -1);
}

TInfoItem *TInfoItems::AddItem(std::unique_ptr<TInfoItem> aItem, int aIndex)
{
    if (!aItem)
        aItem = std::make_unique<TInfoItem>(m_panel);
    TInfoItem *item = aItem.get();
    if (aIndex < 0 || aIndex >= Count())
        m_items.push_back(std::move(aItem));
    else
        m_items.insert(m_items.begin() + aIndex, std::move(aItem));
    m_panel->RefreshInfo();
    return item;
}

TInfoItem *TInfoItems::Insert(int aIndex)
{
    return AddItem(nullptr, aIndex);
}

void TInfoItems::SetItem(int aIndex, const TInfoItem &aSource)
{
    Items(aIndex)->Assign(aSource);
}

void TInfoItems::Delete(int aIndex)
{
    m_items.erase(m_items.begin() + aIndex);
    m_panel->RefreshInfo();
}

void TInfoItems::Clear()
{
    m_items.clear();
    m_panel->RefreshInfo();
}

int TInfoItems::IndexOf(const TInfoItem *aItem) const
{
    for (std::size_t i = 0; i < m_items.size(); ++i)
        if (m_items[i].get() == aItem)
            return int(i);
    return -1;
}

// --- panel ----------------------------------------------------------------------------

TBInfoPanel::TBInfoPanel(QWidget *aParent) : QScrollArea(aParent)
{
    auto *container = new QWidget;
    container->setAutoFillBackground(true);
    setWidget(container);   // owned by the scroll area
    setWidgetResizable(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameShape(QFrame::NoFrame);
}

TBInfoPanel::~TBInfoPanel()
{
    m_items.Clear();
}

QColor TBInfoPanel::PanelColor() const
{
    return palette().color(QPalette::Window);
}

void TBInfoPanel::SetCaptionWidth(int aValue)
{
    m_captionWidth = aValue;
    RefreshInfo();
}

void TBInfoPanel::SetColorAlternative(const QColor &aValue)
{
    m_colorAlternative = aValue;
    RefreshInfo();
}

void TBInfoPanel::SetBorderWidth(int aValue)
{
    m_borderWidth = aValue;
    RefreshInfo();
}

void TBInfoPanel::EndUpdate()
{
    if (--m_updateCount <= 0) {
        m_updateCount = 0;
        RefreshInfo();
    }
}

int TBInfoPanel::VisibleRowsAbove(const TInfoItem *aItem) const
{
    int count = 0;
    for (int i = 0; i < m_items.Count() && m_items.Items(i) != aItem; ++i) {
        TInfoItem *item = m_items.Items(i);
        if (item->CaptionDetail().Visible() || item->ValueDetail().Visible())
            ++count;
    }
    return count;
}

int TBInfoPanel::TopOf(const TInfoItem *aItem) const
{
    int top = m_borderWidth;
    for (int i = 0; i < m_items.Count() && m_items.Items(i) != aItem; ++i) {
        TInfoItem *item = m_items.Items(i);
        if (item->CaptionDetail().Visible() || item->ValueDetail().Visible())
            top += item->Height;
    }
    return top;
}

void TBInfoPanel::RefreshInfo()
{
    if (m_updateCount > 0)
        return;
    int bottom = m_borderWidth;
    for (int i = 0; i < m_items.Count(); ++i) {
        TInfoItem *item = m_items.Items(i);
        item->Draw();
        if (item->CaptionDetail().Visible() || item->ValueDetail().Visible())
            bottom += item->Height;
    }
    widget()->resize(viewport()->width(), bottom + m_borderWidth);
}

TInfoItem *TBInfoPanel::ItemByName(const QString &aName) const
{
    for (int i = 0; i < m_items.Count(); ++i)
        if (m_items.Items(i)->Name == aName)
            return m_items.Items(i);
    return nullptr;
}

void TBInfoPanel::resizeEvent(QResizeEvent *aEvent)
{
    QScrollArea::resizeEvent(aEvent);
    BeginUpdate();
    EndUpdate();
}

void TBInfoPanel::wheelEvent(QWheelEvent *aEvent)
{
    aEvent->accept();
    if (aEvent->modifiers() != Qt::NoModifier || aEvent->buttons() != Qt::NoButton)
        return;
    QScrollBar *bar = verticalScrollBar();
    bar->setValue(bar->value() - aEvent->angleDelta().y());
}
