/*
 * Declares the institution list as a set of overrides over TFKartSecim, with the service that all
 * of them share.
 */
#pragma once

#include "select/FKartSecim.h"

class TKurumService;

// The institutions: browser of "Kurum Tanımları" and the institution picker.
class TFKurumSec : public TFKartSecim {
    Q_OBJECT
public:
    explicit TFKurumSec(QWidget *aOwner = nullptr);
    ~TFKurumSec() override;

    static QString BolumKodu() { return QStringLiteral("tanımlar.kurumtanımları"); }
    // The reference points into the form's own service, so it must not be kept beyond the life of
    // the form.
    TKurumService &KurumService() const { return *kurumService; }

protected:
    std::unique_ptr<kalmora::ui::IGridRowSource> BrowseKaynagi(const QString &aSearchText,
                                                               const QString &aDurumTipi) override;
    QList<kalmora::ui::TGridColumn> Sutunlar() const override;
    TCariBase *KartGetir(int aId) override;
    QStringList BilgiBasliklari() const override;
    QStringList BilgiDegerleri(TCariBase *aKart) const override;
    QString KartAdi(TCariBase *aKart) const override;
    QByteArray KartNotlari(TCariBase *aKart) const override;
    // The card argument is ignored: one window class serves every institution.
    QString KartClassName(const TCariBase *) const override { return QStringLiteral("TFKurum"); }
    QString SilmeMetni(TCariBase *aKart) const override;
    void KartSil(TCariBase *aKart) override;
    QString TumuAktifMetni() const override;
    void TumunuAktifYap() override;
    void popOzelPopup() override;
    kalmora::orm::ObjectManager &EkstreManager() const override;

private:
    // Sole owner of the service. Its object manager is also lent out through EkstreManager, so
    // users of that manager must end before this form does.
    std::unique_ptr<TKurumService> kurumService;
};
