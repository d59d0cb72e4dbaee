#include "report/account/forms/FCariRapor_SonDurumListesi.h"

#include "common/ApplicationConsts.h"
#include "report/data/CariRaporService.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRegularExpressionValidator>

using namespace ApplicationConsts;

TFCariRapor_SonDurumListesi::TFCariRapor_SonDurumListesi(QWidget *aOwner) : TFRaporEkrani(aOwner)
{
    setWindowTitle(QStringLiteral("Cari Son Durum Listesi"));
    sbeBaslangicCari = KartAraligi(QStringLiteral("sbeBaslangicCari"));
    SatirEkle(QStringLiteral("Baş. Cari"), sbeBaslangicCari);
    sbeBitisCari = KartAraligi(QStringLiteral("sbeBitisCari"));
    SatirEkle(QStringLiteral("Bit. Cari"), sbeBitisCari);
    cbxHesapTipi = Liste(QStringLiteral("Hesap Adı"), EnumCaptions<TCariSecimGrubu>(), QStringLiteral("cbxHesapTipi"));
    lcbDurum = DurumListesi();
    lcbBakiyeTipi = Liste(QStringLiteral("Bakiye Tipi"), EnumCaptions<TCariRaporBakiyeTipi>(), QStringLiteral("lcbBakiyeTipi"));
    lcbVeresiyeTipi =
        Liste(QStringLiteral("Veresiye"), EnumCaptions<TCariRaporVeresiyeTipi>(), QStringLiteral("lcbVeresiyeTipi"));
    const auto rakam = [this](const QString &aEtiket, const QString &aAd) {
        QLineEdit *e = SayiKutusu(aEtiket, aAd);
        e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d+")), e));
        return e;
    };
    meMinLimit = rakam(QStringLiteral("Min. Limit"), QStringLiteral("meMinLimit"));
    meMaxLimit = rakam(QStringLiteral("Max. Limit"), QStringLiteral("meMaxLimit"));
    meMinKrediLimit = rakam(QStringLiteral("Min. Kredi Limit"), QStringLiteral("meMinKrediLimit"));
    meMaxKrediLimit = rakam(QStringLiteral("Max. Kredi Limit"), QStringLiteral("meMaxKrediLimit"));
    meIskonto = rakam(QStringLiteral("İskonto %"), QStringLiteral("meIskonto"));
    chkBakiyeSifirOlanlar = Secim(QStringLiteral("Bakiyesi sıfır olanları gösterme"), QStringLiteral("chkBakiyeSifirOlanlar"));

    FDataSourceColumnsList = {{QStringLiteral("HesapUnvani"), QStringLiteral("Hesap Ünvanı")},
                              {QStringLiteral("HesapTipi"), QStringLiteral("Hesap Tipi")},
                              {QStringLiteral("Telefon"), QStringLiteral("Telefon")},
                              {QStringLiteral("Alacak"), QStringLiteral("Alacak")},
                              {QStringLiteral("Borc"), QStringLiteral("Borç")},
                              {QStringLiteral("Bakiye"), QStringLiteral("Bakiye")},
                              {QStringLiteral("BakiyeTipi"), QStringLiteral("Bakiye Tipi")}};
    FDataSourceColumnsWidths = {{QStringLiteral("HesapUnvani"), 80}, {QStringLiteral("HesapTipi"), 40},
                                {QStringLiteral("Telefon"), 40},     {QStringLiteral("Alacak"), 20},
                                {QStringLiteral("Borc"), 20},        {QStringLiteral("Bakiye"), 20},
                                {QStringLiteral("BakiyeTipi"), 30}};
    for (const char *b : {"HesapUnvani", "Telefon", "Bakiye", "BakiyeTipi"})
        FDataSourceColumnsBolds.insert(QLatin1String(b), true);
    CariMenusu();
}

TFCariRapor_SonDurumListesi::~TFCariRapor_SonDurumListesi() = default;

void TFCariRapor_SonDurumListesi::btnShowReportClick()
{
    TFRaporEkrani::btnShowReportClick();
    HiddenFieldsList = {QStringLiteral("HiddenCariId"), QStringLiteral("HiddenCariGrubuId")};
    VisibleFieldsList.clear();
    const TRaporSorgu s = TCariRaporService::GetCariSonDurumListesiSorgusu(
        KartId(sbeBaslangicCari), KartId(sbeBitisCari), qMax(0, cbxHesapTipi->currentIndex()),
        qMax(0, lcbDurum->currentIndex()), qMax(0, lcbVeresiyeTipi->currentIndex()),
        qMax(0, lcbBakiyeTipi->currentIndex()), chkBakiyeSifirOlanlar->isChecked(), meMinLimit->text(),
        meMaxLimit->text(), meMinKrediLimit->text(), meMaxKrediLimit->text(), meIskonto->text());
    Goster(SorguCalistir(s.Sql, s.Params));
}
