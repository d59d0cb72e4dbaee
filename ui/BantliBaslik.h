#pragma once

#include <QHeaderView>
#include <QList>
#include <QRect>
#include <QString>

// Column captions with bands above them: a caption over a group of columns,
// drawn over the columns as they are shown (widened, moved, hidden with
// them). A click on a band neither sorts nor drags. Plain tables name a
// band's columns by index; the system's grid names them by field.
class TBantliBaslik : public QHeaderView {
    Q_OBJECT
public:
    explicit TBantliBaslik(QWidget *aParent);

    struct TBant {
        QString Caption;
        QList<int> Columns;
    };
    void SetBantlar(const QList<TBant> &aBantlar);
    // Adds the band row to a table's own header captions.
    static TBantliBaslik *Kur(class QTableView *aTablo, const QList<TBant> &aBantlar);

    int BantYuksekligi() const;
    QList<TBant> GecerliBantlar() const { return Bantlar(); }
    // A band's cells, one per run of adjacent shown columns, in header coordinates.
    QList<QRect> BantHucreleri(int aBant) const;

    static constexpr int SatirYuksekligi = 23;

protected:
    // The bands with their columns now.
    virtual QList<TBant> Bantlar() const { return FBantlar; }
    // Room kept below the captions (a filter row).
    virtual int AltSatir() const { return 0; }
    // The header's height for its rows; called when bands or rows change.
    void YuksekligiAyarla();

    void paintSection(QPainter *aPainter, const QRect &aRect, int aSection) const override;
    void paintEvent(QPaintEvent *aEvent) override;
    void mousePressEvent(QMouseEvent *aEvent) override;

private:
    int sonrakiGorunen(int aVisual) const;
    QList<TBant> FBantlar;
};
