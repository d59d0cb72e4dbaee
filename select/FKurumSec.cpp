/*
 * Supplies the institution-specific parts of the card list in TFKartSecim: the query, the columns,
 * the detail values, and the delete and activate-all actions. Reading and writing go through the
 * one service held by the form, and the cards that KartGetir returns are what the other overrides
 * receive as TCariBase.
 */
#include "select/FKurumSec.h"

#include "common/BStringList.h"
#include "prescription/KurumService.h"
#include "ui/GridModel.h"

using kalmora::ui::TGridColumn;

TFKurumSec::TFKurumSec(QWidget *aOwner)
    : TFKartSecim(aOwner, QStringLiteral("Kurum Seçimi")), kurumService(std::make_unique<TKurumService>())
{
    ApplyBolumYetkisi(BolumKodu());
    btnAllActive()->setText(QStringLiteral("Tüm Kartları Aktif Yap"));
}

TFKurumSec::~TFKurumSec()
{
    // The service member is destroyed before the base part of the form, so the rows, whose source
    // was made with the service's object manager, are closed while that manager still exists.
    BrowseGridModel()->Close();
}

std::unique_ptr<kalmora::ui::IGridRowSource> TFKurumSec::BrowseKaynagi(const QString &aSearchText,
                                                                       const QString &aDurumTipi)
{
    return SorguKaynagi(kurumService->ObjectManager(),
                        kurumService->GetBrowseListSorgusu(aSearchText, aDurumTipi, escSoyadi, estContains, false));
}

QList<TGridColumn> TFKurumSec::Sutunlar() const
{
    return QList<TGridColumn>{Sutun(QStringLiteral("Adi"), QStringLiteral("Kurum Adı"))}
        + BakiyeSutunlari(QStringLiteral("Bakiye Tipi"));
}

TCariBase *TFKurumSec::KartGetir(int aId)
{
    return kurumService->GetByIdRefreshed(aId);
}

QStringList TFKurumSec::BilgiBasliklari() const
{
    return {QStringLiteral("Yetkili"),     QStringLiteral("Saymanlık Kodu"), QStringLiteral("Cep Telefonu"),
            QStringLiteral("İş Telefonu"), QStringLiteral("Ev Telefonu"),    QStringLiteral("Fax Numarası")};
}

QStringList TFKurumSec::BilgiDegerleri(TCariBase *aKart) const
{
    // The unchecked cast relies on KartGetir handing out only TKurum cards. The values must keep
    // the order of the captions in BilgiBasliklari, six of each.
    const auto *k = static_cast<TKurum *>(aKart);
    return {k->Yetkili(), k->Saymanlik(), k->Gsm(), k->Telefon1(), k->Telefon2(), k->Fax()};
}

QString TFKurumSec::KartAdi(TCariBase *aKart) const
{
    return static_cast<TKurum *>(aKart)->Adi();
}

QByteArray TFKurumSec::KartNotlari(TCariBase *aKart) const
{
    return static_cast<TKurum *>(aKart)->Notlar();
}

QString TFKurumSec::SilmeMetni(TCariBase *aKart) const
{
    return QStringLiteral("[") + KartAdi(aKart) + QStringLiteral("] Adlı Kurum Silinecektir! Onaylıyormusunuz?");
}

void TFKurumSec::KartSil(TCariBase *aKart)
{
    kurumService->Delete(static_cast<TKurum *>(aKart));
}

QString TFKurumSec::TumuAktifMetni() const
{
    return QStringLiteral("Tüm Kurum kartlarınız Aktif yapılacaktır.\r\n\r\nDevam etmek istiyor musunuz?");
}

void TFKurumSec::TumunuAktifYap()
{
    kurumService->SetAllActive();
}

void TFKurumSec::popOzelPopup()
{
    // Both context values are written on every popup, so nothing of an earlier institution stays
    // behind: without a focused row the id becomes "-1" and the name empty.
    const int id = FocusedId();
    TBStringList &context = GlobalContextList();
    context.SetValue(QStringLiteral("ActiveKurumID"), QString::number(id >= 1 ? id : -1));
    context.SetValue(QStringLiteral("ActiveKurumIsmi"), id >= 1 ? OdakDegeri(QStringLiteral("Adi")).toString() : QString());
}

kalmora::orm::ObjectManager &TFKurumSec::EkstreManager() const
{
    return kurumService->ObjectManager();
}
