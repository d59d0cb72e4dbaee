/*
 * Declares the doctor variant of the card-selection window. Openers use the constructor, the
 * section code and the two accessors; the rest is overridden for TFKartSecim, which receives rows,
 * columns, card details and texts through these hooks. The branch box supplies both the filter
 * state and the branch used in the row query.
 */
#pragma once

#include "select/FKartSecim.h"

class QComboBox;
class TDoktorService;

// The doctors: browser of "Doktor Tanımları" and the doctor picker, with
// the branch filter.
class TFDoktorSec : public TFKartSecim {
    Q_OBJECT
public:
    explicit TFDoktorSec(QWidget *aOwner = nullptr);
    // Deleting doktorService needs the full TDoktorService, so the body stands in the source file,
    // where that type is included.
    ~TFDoktorSec() override;

    static QString BolumKodu() { return QStringLiteral("tanımlar.doktortanımları"); }
    QComboBox *lcbBrans() const { return FlcbBrans; }
    TDoktorService &DoktorService() const { return *doktorService; }

protected:
    QString FiltreDurumu() const override;
    std::unique_ptr<kalmora::ui::IGridRowSource> BrowseKaynagi(const QString &aSearchText,
                                                               const QString &aDurumTipi) override;
    QList<kalmora::ui::TGridColumn> Sutunlar() const override;
    TCariBase *KartGetir(int aId) override;
    QStringList BilgiBasliklari() const override;
    QStringList BilgiDegerleri(TCariBase *aKart) const override;
    QString KartAdi(TCariBase *aKart) const override;
    QByteArray KartNotlari(TCariBase *aKart) const override;
    QByteArray KartFotografi(TCariBase *aKart) const override;
    int NullImageKind() const override;
    QString KartClassName(const TCariBase *) const override { return QStringLiteral("TFDoktor"); }
    QString SilmeMetni(TCariBase *aKart) const override;
    void KartSil(TCariBase *aKart) override;
    QString TumuAktifMetni() const override;
    void TumunuAktifYap() override;
    void popOzelPopup() override;
    kalmora::orm::ObjectManager &EkstreManager() const override;
    void showEvent(QShowEvent *aEvent) override;

private:
    std::unique_ptr<TDoktorService> doktorService;
    // A child widget of the form, deleted by Qt and not by this class.
    QComboBox *FlcbBrans;
};
