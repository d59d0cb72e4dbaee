#include "report/stock/forms/FStokRapor_UrunListesi.h"

#include "data/AppManager.h"
#include "data/EczaneParametreleri.h"
#include "db/DM.h"
#include "stock/StokService.h"
#include "ui/providers/EntityProviders.h"
#include "ui/Norvik_cxEntityCheckComboBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QLocale>

using namespace ApplicationConsts;

TFStokRapor_UrunListesi::TFStokRapor_UrunListesi(QWidget *aOwner) : TFStokRaporEkrani(aOwner)
{
    setWindowTitle(QStringLiteral("Stok Raporları"));
    lcbBaslangicStok = Satir(QStringLiteral("Başlangıç Stok"), AralikKutusu(arUrun, {}), QStringLiteral("lcbBaslangicStok"));
    lcbBitisStok = Satir(QStringLiteral("Bitiş Stok"), AralikKutusu(arUrun, {}), QStringLiteral("lcbBitisStok"));
    cbxKdvOrani = Satir(QStringLiteral("KDV Oranı"), SabitListe({QStringLiteral("Hepsi")}, {}), QStringLiteral("cbxKdvOrani"));
    lcbDurum = DurumListesi();
    cbxUrunGrubu = UrunGrubuListesi(QStringLiteral("Ürün grubu"));
    cbxFirma = FirmaListesi(QStringLiteral("Firması"));
    using namespace StokRaporKontrolleri;
    TStokService &stok = *FStokRaporService->StokService();
    const auto grup = [this](const QString &aEtiket, const QString &aAd, TEntityComboBoxProviderPtr aProvider) {
        return Satir(aEtiket, GrupListesi(tsGenel, aAd, std::move(aProvider)), aAd);
    };
    // Forms and shapes side by side under one label.
    auto *formlar = new QWidget(tsGenel);
    auto *formKutulari = new QHBoxLayout(formlar);
    formKutulari->setContentsMargins(0, 0, 0, 0);
    cbxFarmasotikForm = GrupListesi(formlar, QStringLiteral("cbxFarmasotikForm"),
                                    std::make_shared<TStokFarmasotikFormProvider>(stok.FarmasotikFormService(), QStringLiteral("Aciklama")));
    cbxFarmasotikSekil = GrupListesi(formlar, QStringLiteral("cbxFarmasotikSekil"),
                                     std::make_shared<TStokFarmasotikSekilProvider>(stok.FarmasotikSekilService(), QStringLiteral("Aciklama")));
    formKutulari->addWidget(cbxFarmasotikForm);
    formKutulari->addWidget(cbxFarmasotikSekil);
    Satir(QStringLiteral("Farmasötik formu / Şekli"), formlar, QStringLiteral("pnlFarmasotik"));
    cbxReceteTipi = Satir(QStringLiteral("Reçete tipi"),
                          EnumCheckListesi(tsGenel, {}, EnumCaptions<TReceteTipi>(), true), QStringLiteral("cbxReceteTipi"));
    cbxFarmakolojikGrup = grup(QStringLiteral("Farmakolojik grubu"), QStringLiteral("cbxFarmakolojikGrup"),
                               std::make_shared<TStokFarmakolojikGrupProvider>(stok.FarmakolojikGrupService(), QStringLiteral("Aciklama")));
    cbxReceteHesapTipi = Satir(QStringLiteral("Reçete hesap tipi"),
                               EnumCheckListesi(tsGenel, {}, EnumCaptions<TReceteHesapTipi>(), false),
                               QStringLiteral("cbxReceteHesapTipi"));
    cbxKullanimSekli = grup(QStringLiteral("Kullanım şekli"), QStringLiteral("cbxKullanimSekli"),
                            std::make_shared<TStokKullanimSekliProvider>(stok.KullanimSekliService(), QStringLiteral("Aciklama")));
    cbxButceTalimati = grup(QStringLiteral("Bütçe talimatı"), QStringLiteral("cbxButceTalimati"),
                            std::make_shared<TStokButceTalimatiProvider>(stok.ButceTalimatiService(), QStringLiteral("Aciklama")));
    OzelGruplar = OzelGrupListeleri();
    QStringList siralama = EnumCaptions<TStokRaporSiralamaTipi>();
    siralama.removeFirst();
    lcbSiralamaTipi = Satir(QStringLiteral("Sıralama Tipi"), SabitListe(siralama, {}), QStringLiteral("lcbSiralamaTipi"));
    sedMinMevcut = SayiKutusu(QStringLiteral("Minimum Mevcudu"), QStringLiteral("sedMinMevcut"), QStringLiteral("-9999999"));
    sedMaxMevcut = SayiKutusu(QStringLiteral("Maximum Mevcudu"), QStringLiteral("sedMaxMevcut"), QStringLiteral("999999"));
    chkMevcudaGore = Secim(QStringLiteral("Min / Max Mevcuda Göre"), QStringLiteral("chkMevcudaGore"));
    chkMevcudaGore->setChecked(true);
    chkMinLimit = Secim(QStringLiteral("Mevcudu Minimum Limit Kadar veya Üzerinde Olanlar"), QStringLiteral("chkMinLimit"));
    chkMaxLimit = Secim(QStringLiteral("Mevcudu Maximum Limit Kadar veya Üzerinde Olanlar"), QStringLiteral("chkMaxLimit"));
    chkSeriMevcudu = Secim(QStringLiteral("Listede Seri Mevcudu Olsun"), QStringLiteral("chkSeriMevcudu"));
    chkKamuOrani = Secim(QStringLiteral("Kamu Oranı Göster"), QStringLiteral("chkKamuOrani"));
    chkSeriFarkli = Secim(QStringLiteral("Seri ve Stok Adedi Farklı Olanları Göster"), QStringLiteral("chkSeriFarkli"));
    chkRenkliUyari = Secim(QStringLiteral("Renkli Reçete Giriş Uyarısı"), QStringLiteral("chkRenkliUyari"));
    lcbRRUyariTipi = Satir(QString(), SabitListe(EnumCaptions<TRenkliReceteUyariTip>(), {}), QStringLiteral("lcbRRUyariTipi"));
    // Offered only once the device-tracking token is set (when shown).
    chkUts = Secim(QStringLiteral("ÜTS'li İlaç"), QStringLiteral("chkUts"));
    chkUts->setVisible(false);
    // The three stock-level boxes exclude one another.
    const auto sinirlar = [this] {
        const bool acik = chkMevcudaGore->isChecked();
        sedMinMevcut->setEnabled(acik);
        sedMaxMevcut->setEnabled(acik);
    };
    connect(chkMinLimit, &QCheckBox::toggled, this, [this, sinirlar](bool on) {
        if (on) {
            chkMaxLimit->setChecked(false);
            chkMevcudaGore->setChecked(false);
        }
        sinirlar();
    });
    connect(chkMaxLimit, &QCheckBox::toggled, this, [this, sinirlar](bool on) {
        if (on) {
            chkMinLimit->setChecked(false);
            chkMevcudaGore->setChecked(false);
        }
        sinirlar();
    });
    connect(chkMevcudaGore, &QCheckBox::toggled, this, [this, sinirlar](bool on) {
        if (on) {
            chkMinLimit->setChecked(false);
            chkMaxLimit->setChecked(false);
        }
        sinirlar();
    });
    StokIdAlani = QStringLiteral("Id");
    StokMevcuduGosterilsin = false;
    FDataSourceColumnsList = {{"Barkod", "Barkod"}, {"UrunAdi", "Ürün Adı"}, {"Miktar", "Miktar"}, {"Fiyat", "Fiyat"},
                              {"KamuFiyati", "Kamu Fiyati"}, {"KamuOrani", "Kamu Orani"}, {"KamuTutari", "Kamu Tutari"},
                              {"Tutar", "Tutar"}, {"EldekiSeriSayisi", "Seri Mevcudu"}, {"Firma", "Firma"},
                              {"KarOrani", "Kar Oranı"}, {"UrunGrubu", "Urun Grubu"}, {"FarmasotikSekil", "Farmasötik Şekli"},
                              {"FarmasotikForm", "Farmasötik Form"}, {"FarmakolojikGrup", "Farmakolojik Grubu"},
                              {"KullanimSekli", "Kullanım Şekli"}, {"Yeri", "Yeri"}};
    FDataSourceColumnsWidths = {{"Barkod", 40},          {"UrunAdi", 150},         {"Miktar", 20},
                                {"Fiyat", 20},           {"KamuFiyati", 20},       {"KamuOrani", 20},
                                {"KamuTutari", 20},      {"Tutar", 20},            {"EldekiSeriSayisi", 20},
                                {"Firma", 30},           {"KarOrani", 30},         {"UrunGrubu", 30},
                                {"FarmasotikSekil", 30}, {"FarmasotikForm", 30},   {"FarmakolojikGrup", 30},
                                {"KullanimSekli", 30},   {"Yeri", 30}};
    FDataSourceColumnsBolds = {{"UrunAdi", true}, {"Miktar", true}};
}

void TFStokRapor_UrunListesi::showEvent(QShowEvent *aEvent)
{
    TFStokRaporEkrani::showEvent(aEvent);
    if (FHazir)
        return;
    FHazir = true;
    chkUts->setVisible(TDM::IsUtsReadyToUse());
    OzelGruplar.EtiketleriYaz();
    if (TEczaneParametreleri *p = TAppManager::GetInstance().EczaneParametreleri()) {
        for (double kdv : {p->Kdv1, p->Kdv2, p->Kdv3, p->Kdv4, p->Kdv5, p->Kdv6, p->Kdv7})
            cbxKdvOrani->addItem(QString::number(kdv));
        // Shelves are offered only with shelf tracking.
        if (!p->RafTakip)
            lcbSiralamaTipi->removeItem(lcbSiralamaTipi->count() - 1);
    }
}

void TFStokRapor_UrunListesi::btnShowReportClick()
{
    TFStokRaporEkrani::btnShowReportClick();
    const int siralama = lcbSiralamaTipi->currentIndex() + 1;
    const QString durum = lcbDurum->currentIndex() == 1 ? QStringLiteral("T")
                          : lcbDurum->currentIndex() == 2 ? QStringLiteral("F")
                                                           : QStringLiteral("D");
    const auto idler = [](TNorvik_cxEntityCheckComboBox *aListe) {
        return JoinIdsWithOuterCommas(GetSelectedItemValues(aListe));
    };
    const TRaporSorgu sorgu = TGetStokListesiService::GetStokListesiSorgusu(
        chkRenkliUyari->isChecked() ? QStringLiteral("T") : QStringLiteral("F"), chkSeriFarkli->isChecked(),
        chkSeriMevcudu->isChecked(), chkMinLimit->isChecked(), chkMaxLimit->isChecked(), chkMevcudaGore->isChecked(),
        Anahtar(lcbBaslangicStok), Anahtar(lcbBitisStok), TSorguKosullari::Sayi(sedMinMevcut->text()),
        TSorguKosullari::Sayi(sedMaxMevcut->text()), durum,
        cbxKdvOrani->currentIndex() <= 0 ? QStringLiteral("-1") : cbxKdvOrani->currentText(),
        idler(cbxFirma), idler(cbxReceteTipi), idler(cbxReceteHesapTipi), idler(cbxUrunGrubu), idler(cbxFarmasotikForm),
        idler(cbxFarmasotikSekil), idler(cbxFarmakolojikGrup), idler(cbxKullanimSekli), idler(cbxButceTalimati),
        idler(OzelGruplar.Grup1), idler(OzelGruplar.Grup2), idler(OzelGruplar.Grup3), QString::number(siralama),
        QString::number(lcbRRUyariTipi->currentIndex()), chkUts->isChecked());
    HiddenFieldsList = {QStringLiteral("Id"), QStringLiteral("Self")};
    VisibleFieldsList.clear();
    (chkSeriMevcudu->isChecked() ? VisibleFieldsList : HiddenFieldsList) << QStringLiteral("EldekiSeriSayisi");
    (chkKamuOrani->isChecked() ? VisibleFieldsList : HiddenFieldsList) << QStringLiteral("KamuOrani") << QStringLiteral("KamuFiyati");
    // The sort type's classification column stays, the other seven go.
    static const QHash<int, QString> alanlar = {{3, "KarOrani"}, {4, "Firma"}, {5, "UrunGrubu"}, {6, "FarmasotikSekil"},
                                                {7, "FarmasotikForm"}, {8, "FarmakolojikGrup"}, {9, "KullanimSekli"},
                                                {12, "Yeri"}};
    for (auto it = alanlar.cbegin(); it != alanlar.cend(); ++it)
        (it.key() == siralama ? VisibleFieldsList : HiddenFieldsList) << it.value();
    Goster(SorguCalistir(sorgu.Sql, sorgu.Params));
}
