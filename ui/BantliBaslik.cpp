/*
 * Draws a table header whose captions sit under an extra row of band cells, each spanning a run of
 * neighbouring shown columns. Bands are read through the virtual Bantlar(), so a subclass can
 * supply them in place of the stored list. The band row's height offsets the caption painting, the
 * total height and the mouse filter alike, so these must agree. The cells are worked out again on
 * each paint from the current section positions.
 */
#include "ui/BantliBaslik.h"

#include <QMouseEvent>
#include <QPainter>
#include <QSet>
#include <QStyleOptionHeader>
#include <QTableView>

#include <algorithm>

// A bare QHeaderView is not clickable and does not highlight; QTableView turns both on only for
// the header it makes itself.
TBantliBaslik::TBantliBaslik(QWidget *aParent) : QHeaderView(Qt::Horizontal, aParent)
{
    setSectionsClickable(true);
    setHighlightSections(true);
}

TBantliBaslik *TBantliBaslik::Kur(QTableView *aTablo, const QList<TBant> &aBantlar)
{
    QHeaderView *eski = aTablo->horizontalHeader();
    auto *b = new TBantliBaslik(aTablo);
    // The settings are copied first because setHorizontalHeader deletes the table's previous
    // header, after which eski must not be used.
    b->setStretchLastSection(eski->stretchLastSection());
    b->setSectionsMovable(eski->sectionsMovable());
    aTablo->setHorizontalHeader(b);
    b->SetBantlar(aBantlar);
    return b;
}

void TBantliBaslik::SetBantlar(const QList<TBant> &aBantlar)
{
    FBantlar = aBantlar;
    YuksekligiAyarla();
    viewport()->update();
}

int TBantliBaslik::BantYuksekligi() const
{
    return Bantlar().isEmpty() ? 0 : SatirYuksekligi;
}

void TBantliBaslik::YuksekligiAyarla()
{
    // 23 without bands, 46 with them while AltSatir() is 0.
    setFixedHeight(BantYuksekligi() + SatirYuksekligi + AltSatir());
}

int TBantliBaslik::sonrakiGorunen(int aVisual) const
{
    for (int v = aVisual + 1; v < count(); ++v)
        if (!isSectionHidden(logicalIndex(v)))
            return v;
    return -1;
}

QList<QRect> TBantliBaslik::BantHucreleri(int aBant) const
{
    QList<QRect> hucreler;
    const QList<TBant> bantlar = Bantlar();
    if (aBant < 0 || aBant >= bantlar.size())
        return hucreler;
    QList<int> gorunenler;
    for (int c : bantlar.at(aBant).Columns)
        if (c >= 0 && c < count() && !isSectionHidden(c))
            gorunenler << visualIndex(c);
    std::sort(gorunenler.begin(), gorunenler.end());
    // Works on sorted visual positions: with 1, 2 and 4 in the band and 3 hidden, the next shown
    // after 2 is 4, so one run covers them; with 3 shown but outside the band, the result is one
    // cell for 1-2 and one for 4.
    for (int i = 0; i < gorunenler.size();) {
        int j = i;
        while (j + 1 < gorunenler.size() && sonrakiGorunen(gorunenler.at(j)) == gorunenler.at(j + 1))
            ++j;
        const int ilk = logicalIndex(gorunenler.at(i)), son = logicalIndex(gorunenler.at(j));
        const int sol = sectionViewportPosition(ilk);
        hucreler << QRect(sol, 0, sectionViewportPosition(son) + sectionSize(son) - sol, SatirYuksekligi);
        i = j + 1;
    }
    return hucreler;
}

void TBantliBaslik::paintSection(QPainter *aPainter, const QRect &aRect, int aSection) const
{
    // The base class gets only the caption's row, so the text is placed there and not across the
    // bands.
    QHeaderView::paintSection(aPainter, aRect.adjusted(0, BantYuksekligi(), 0, -AltSatir()), aSection);
}

void TBantliBaslik::paintEvent(QPaintEvent *aEvent)
{
    QHeaderView::paintEvent(aEvent);
    const QList<TBant> bantlar = Bantlar();
    if (bantlar.isEmpty())
        return;
    QPainter painter(viewport());
    QStyleOptionHeader option;
    initStyleOption(&option);
    const auto hucre = [&](const QRect &aRect, const QString &aText) {
        option.rect = aRect;
        option.text = aText;
        option.textAlignment = Qt::AlignCenter;
        option.position = QStyleOptionHeader::Middle;
        option.sortIndicator = QStyleOptionHeader::None;
        style()->drawControl(QStyle::CE_Header, &option, &painter, this);
    };
    // A column under no band keeps an empty cell above its caption.
    QSet<int> bantli;
    for (const TBant &b : bantlar)
        for (int c : b.Columns)
            bantli.insert(c);
    for (int c = 0; c < count(); ++c)
        if (!isSectionHidden(c) && !bantli.contains(c))
            hucre(QRect(sectionViewportPosition(c), 0, sectionSize(c), SatirYuksekligi), QString());
    for (int b = 0; b < bantlar.size(); ++b)
        for (const QRect &r : BantHucreleri(b))
            hucre(r, bantlar.at(b).Caption);
}

void TBantliBaslik::mousePressEvent(QMouseEvent *aEvent)
{
    // Bands and the row below the captions are no captions: a click there neither sorts nor drags.
    const qreal y = aEvent->position().y();
    // With bands and no lower row, y from 23 on reaches the base class; 22.5 does not.
    if (y < BantYuksekligi() || (AltSatir() > 0 && y >= BantYuksekligi() + SatirYuksekligi))
        return;
    QHeaderView::mousePressEvent(aEvent);
}
