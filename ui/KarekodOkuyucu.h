#pragma once

#include "common/Karekod.h"
#include "ui/EditPropertiesRegistry.h"

#include <QObject>
#include <QPointer>

class QLineEdit;

namespace kalmora::ui {

// The one reader of every barcode field and cell. A scanner types the code
// as key strokes, the group separator among them, which a text edit drops:
// the reader keeps the keys' text in a buffer of its own and, on Enter, cuts
// it to the code and splits it into the one record of the scan
// (TKarekod::Tampondan), which every listener gets as it is. A buffer of at
// most one character means the text was typed or pasted, so the edit's text
// is read instead; so does one that is not the edit's text but for its
// control characters and letter case. The window's key filter leaves the
// letters of such an edit as typed (Okuyucusu): a serial keeps its case.
class TKarekodOkuyucu : public QObject {
    Q_OBJECT
public:
    // The reader lives as long as the edit. With aBarkoduYaz the edit keeps
    // only the barcode of a data-matrix code after Enter.
    static TKarekodOkuyucu *Bagla(QLineEdit *aEdit, bool aBarkoduYaz = true, int aOkumaTipi = 0);

    QLineEdit *Edit() const { return FEdit; }
    // Whether aWidget is an edit a reader reads.
    static bool Okuyucusu(const QWidget *aWidget);

signals:
    // After Enter with a code that is not empty; the edit already shows the
    // barcode when the reader writes it.
    void Okundu(const TKarekod &aKod);

protected:
    bool eventFilter(QObject *aWatched, QEvent *aEvent) override;

private:
    TKarekodOkuyucu(QLineEdit *aEdit, bool aBarkoduYaz, int aOkumaTipi);
    void enter();

    QPointer<QLineEdit> FEdit;
    bool FBarkoduYaz;
    int FOkumaTipi;
    QString FTampon;
};

// The delegate of a barcode column: the cell's editor reads through a
// TKarekodOkuyucu, the cell keeps the barcode, and the parts of the code
// are handed on with the row they were read into.
class TKarekodHucreDelegate : public TGridItemDelegate {
    Q_OBJECT
public:
    explicit TKarekodHucreDelegate(QObject *aParent, int aOkumaTipi = 0);
    QWidget *createEditor(QWidget *aParent, const QStyleOptionViewItem &aOption,
                          const QModelIndex &aIndex) const override;

signals:
    void Okundu(const QModelIndex &aIndex, const TKarekod &aKod) const;

private:
    int FOkumaTipi;
};

} // namespace kalmora::ui
