#pragma once

#include <QColor>
#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QScrollArea>

#include <memory>
#include <vector>

class TBInfoPanel;
class TInfoItem;

// The look of a row's caption or value part. Every change redraws the row.
class TPartDetail {
public:
    explicit TPartDetail(TInfoItem *aOwner) : Owner(aOwner) {}
    virtual ~TPartDetail() = default;

    TInfoItem *Owner;

    Qt::Alignment Alignment() const { return m_alignment; }
    void SetAlignment(Qt::Alignment aValue);
    const QFont &Font() const { return m_font; }
    // Copies the font and stops following the panel's font.
    void SetFont(const QFont &aValue);
    Qt::Alignment Layout() const { return m_layout; }
    void SetLayout(Qt::Alignment aValue);
    bool ParentFont() const { return m_parentFont; }
    void SetParentFont(bool aValue);
    bool Visible() const { return m_visible; }
    void SetVisible(bool aValue);

private:
    Qt::Alignment m_alignment = Qt::AlignLeft;
    QFont m_font;
    Qt::Alignment m_layout = Qt::AlignVCenter;
    bool m_parentFont = true;
    bool m_visible = true;
};

class TCaptionDetail : public TPartDetail {
public:
    using TPartDetail::TPartDetail;
};

class TValueDetail : public TPartDetail {
public:
    using TPartDetail::TPartDetail;
};

// One row: caption, ":" and value, on a background of its own or the panel's
// alternating colour.
class TInfoItem {
public:
    explicit TInfoItem(TBInfoPanel *aPanel);
    ~TInfoItem();
    TInfoItem(const TInfoItem &) = delete;
    TInfoItem &operator=(const TInfoItem &) = delete;

    QString Name;
    int Height = 24;

    QString Caption() const { return m_caption; }
    void SetCaption(const QString &aValue);
    QString Value() const { return m_value; }
    void SetValue(const QString &aValue);
    // The row's own background; setting it switches ParentColor off.
    QColor Color() const { return m_color; }
    void SetColor(const QColor &aValue);
    bool ParentColor() const { return m_parentColor; }
    void SetParentColor(bool aValue);
    TCaptionDetail &CaptionDetail() { return m_captionDetail; }
    TValueDetail &ValueDetail() { return m_valueDetail; }
    TBInfoPanel *InfoPanel() const { return m_panel; }
    // Copies another row's settings.
    void Assign(const TInfoItem &aSource);

    // The visual parts.
    QFrame *RowPanel() const { return m_rowPanel.get(); }
    QLabel *CaptionLabel() const { return m_captionLabel; }
    QLabel *SeparatorLabel() const { return m_separatorLabel; }
    QLabel *ValueLabel() const { return m_valueLabel; }
    // The background colour the row shows.
    QColor BackgroundColor() const;

    void Draw();

private:
    TBInfoPanel *m_panel;
    QString m_caption;
    QString m_value;
    QColor m_color;
    bool m_parentColor = true;
    TCaptionDetail m_captionDetail{this};
    TValueDetail m_valueDetail{this};
    std::unique_ptr<QFrame> m_rowPanel;
    QLabel *m_captionLabel;
    QLabel *m_separatorLabel;
    QLabel *m_valueLabel;
};

class TInfoItems {
public:
    explicit TInfoItems(TBInfoPanel *aPanel) : m_panel(aPanel) {}
    TBInfoPanel *InfoPanel() const { return m_panel; }

    int Count() const { return int(m_items.size()); }
    TInfoItem *Items(int aIndex) const { return m_items.at(std::size_t(aIndex)).get(); }
    // Copies aSource's settings into row aIndex.
    void SetItem(int aIndex, const TInfoItem &aSource);
    TInfoItem *Add();
    // aItem nullptr: a new row. aIndex negative: last.
    TInfoItem *AddItem(std::unique_ptr<TInfoItem> aItem, int aIndex);
    TInfoItem *Insert(int aIndex);
    void Delete(int aIndex);
    void Clear();
    int IndexOf(const TInfoItem *aItem) const;

private:
    TBInfoPanel *m_panel;
    std::vector<std::unique_ptr<TInfoItem>> m_items;
};

// The read-only caption-and-value panel: rows under each other, every second
// visible row in ColorAlternative.
class TBInfoPanel : public QScrollArea {
    Q_OBJECT
public:
    explicit TBInfoPanel(QWidget *aParent = nullptr);
    ~TBInfoPanel() override;

    TInfoItems &Items() { return m_items; }
    int CaptionWidth() const { return m_captionWidth; }
    void SetCaptionWidth(int aValue);
    // An invalid colour: all rows take the panel's colour.
    QColor ColorAlternative() const { return m_colorAlternative; }
    void SetColorAlternative(const QColor &aValue);
    int BorderWidth() const { return m_borderWidth; }
    void SetBorderWidth(int aValue);
    int UpdateCount() const { return m_updateCount; }
    QColor PanelColor() const;

    void BeginUpdate() { ++m_updateCount; }
    void EndUpdate();
    virtual void RefreshInfo();
    // The first row with exactly this name, or nullptr.
    TInfoItem *ItemByName(const QString &aName) const;

    // The widget the rows sit on.
    QWidget *Container() const { return widget(); }
    // Visible rows above aItem.
    int VisibleRowsAbove(const TInfoItem *aItem) const;
    int TopOf(const TInfoItem *aItem) const;

protected:
    void resizeEvent(QResizeEvent *aEvent) override;
    void wheelEvent(QWheelEvent *aEvent) override;

private:
    TInfoItems m_items{this};
    int m_captionWidth = 120;
    QColor m_colorAlternative;
    int m_borderWidth = 5;
    int m_updateCount = 0;
};
