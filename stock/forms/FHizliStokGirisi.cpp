#include "stock/forms/FHizliStokGirisi.h"

#include "common/ApplicationExceptions.h"
#include "common/Interaction.h"
#include "common/ToolsDialogs.h"
#include "common/widgets/ToolsWindows.h"
#include "data/HizliStokGirisi.h"
#include "data/Stok.h"
#include "data/StokFiyat.h"
#include "stock/HizliStokGirisiService.h"
#include "stock/StokFiyatGecmisi.h"
#include "stock/StokService.h"
#include "stock/StokTanimla.h"
#include "stock/forms/FiyatAraclari.h"
#include "ui/GridModel.h"
#include "ui/Norvik_Edits.h"
#include "ui/Norvik_cxCurrencyEdit.h"
#include "ui/Norvik_cxGrid.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QStringDecoder>
#include <QTextStream>

using kalmora::ui::TGridColumn;

namespace {

const QString kSifirlama = QStringLiteral("Stok Sıfırlama");

TGridColumn Gizli(const char *aAlan)
{
    TGridColumn c = TGridColumn::Of(QString::fromLatin1(aAlan), QString::fromLatin1(aAlan));
    c.Visible = false;
    c.ReadOnly = true;
    return c;
}

} // namespace

TFHizliStokGirisi::TFHizliStokGirisi(QWidget *aOwner)
    : TFGunlukStokBelgesi(aOwner), FService(std::make_unique<THizliStokGirisiService>()),
      FcbMiad(new TNorvik_cxCheckBox(tsFisBilgileri())), FcbFiyat(new TNorvik_cxCheckBox(tsFisBilgileri())),
      FcbStokSifirlama(new TNorvik_cxCheckBox(tsFisBilgileri())), FcedMevcutMiktar(new TNorvik_cxCurrencyEdit(tsAltToplamlar())),
      FcedFiyat(new TNorvik_cxCurrencyEdit(tsAltToplamlar())), FedtDegistirmeTarihi(new TNorvik_cxTextEdit(tsAltToplamlar()))
{
    setObjectName(QStringLiteral("FHizliStokGirisi"));
    setWindowTitle(QStringLiteral("Hızlı Stok Girişi"));
    SetFisTipi(sftHizliStokGirisi);
    FService->SkipRefreshMechanism = true;
    FService->TurboBoostModeOnLoad = true;
    FService->SkipFreeUnAttachedObjects = true;

    FcbMiad->setObjectName(QStringLiteral("cbMiad"));
    FcbMiad->setText(QStringLiteral("Miad Girilecek"));
    FcbFiyat->setObjectName(QStringLiteral("cbFiyat"));
    FcbFiyat->setText(QStringLiteral("Fiyat Girilecek"));
    FcbStokSifirlama->setObjectName(QStringLiteral("cbStokSifirlama"));
    FcbStokSifirlama->setText(QStringLiteral("Sıfırlama Kayıtlarını Gösterme"));
    FcbStokSifirlama->setChecked(true);
    auto *ust = static_cast<QBoxLayout *>(tsFisBilgileri()->layout());
    ust->addWidget(FcbMiad);
    ust->addWidget(FcbFiyat);
    ust->addWidget(FcbStokSifirlama);
    ust->addStretch(1);
    auto focusable = [this] {
        if (Satirlar()->Active()) {
            Satirlar()->Column(Alan(QStringLiteral("BrutFiyat"))).Focusable = FcbFiyat->isChecked();
            Satirlar()->Column(Alan(QStringLiteral("MiadTarihi"))).Focusable = FcbMiad->isChecked();
        }
    };
    connect(FcbMiad, &QCheckBox::toggled, this, focusable);
    connect(FcbFiyat, &QCheckBox::toggled, this, focusable);
    connect(FcbStokSifirlama, &QCheckBox::toggled, this, [this] { RunUserAction([this] { Doldur(); }, this); });

    auto *alt = new QHBoxLayout(tsAltToplamlar());
    auto etiketli = [alt, this](const QString &aEtiket, QWidget *aKontrol, const char *aAd) {
        aKontrol->setObjectName(QString::fromLatin1(aAd));
        auto *l = new QLabel(aEtiket, tsAltToplamlar());
        l->setBuddy(aKontrol);
        alt->addWidget(l);
        alt->addWidget(aKontrol);
    };
    etiketli(QStringLiteral("Mevcut Miktar "), FcedMevcutMiktar, "cedMevcutMiktar");
    etiketli(QStringLiteral("Fiyat"), FcedFiyat, "cedFiyat");
    etiketli(QStringLiteral("Değiştirme Tarihi "), FedtDegistirmeTarihi, "edtDegistirmeTarihi");
    alt->addStretch(1);
    FcedMevcutMiktar->SetDecimalPlaces(0);
    FcedFiyat->SetDecimalPlaces(2);
    tsAltToplamlar()->setEnabled(false);

    QAction *tumunuSil = AddButton(QStringLiteral("btnTumunuSil"), QStringLiteral("Tümünü Sil"));
    connect(tumunuSil, &QAction::triggered, this, [this] { RunUserAction([this] { btnTumunuSilClick(); }, this); });
    QAction *dosya = AddButton(QStringLiteral("btnBarkodDosyadanAl"), QStringLiteral("Barkodları Dosyadan Al"));
    connect(dosya, &QAction::triggered, this, [this] { RunUserAction([this] { btnBarkodDosyadanAlClick(); }, this); });

    // Lines of the stock reset in light green.
    MasterGrid()->OnCustomDrawCell = [this](int aRow, QColor &aBackground, QColor &) {
        if (Satirlar()->Value(aRow, Alan(QStringLiteral("Aciklama"))).toString() != kSifirlama)
            return false;
        aBackground = QColor(0xE4, 0xEE, 0xDB);
        return true;
    };
}

TFHizliStokGirisi::~TFHizliStokGirisi()
{
    MasterGrid()->SetDataSource(nullptr);
    SetStokFisService(nullptr);
}

TStokFisServiceCore &TFHizliStokGirisi::Servis()
{
    return *FService;
}

QList<TGridColumn> TFHizliStokGirisi::Sutunlar() const
{
    TGridColumn barkod = TGridColumn::Of(QStringLiteral("Barkod"), QStringLiteral("Barkod"));
    TGridColumn urun = TGridColumn::Of(QStringLiteral("UrunAdi"), QStringLiteral("Ürün Adı"));
    urun.ReadOnly = true;
    urun.Focusable = false;
    TGridColumn miktar = TGridColumn::Of(QStringLiteral("Miktar"), QStringLiteral("Miktar"));
    miktar.DisplayFormat = QStringLiteral(",0");
    TGridColumn fiyat = TGridColumn::Of(QStringLiteral("BrutFiyat"), QStringLiteral("Fiyat"));
    fiyat.DisplayFormat = QStringLiteral(",0.00");
    fiyat.Focusable = FcbFiyat->isChecked();
    TGridColumn miad = TGridColumn::Of(QStringLiteral("MiadTarihi"), QStringLiteral("Miad Tarihi"), QStringLiteral("DateEditEx"));
    miad.Focusable = FcbMiad->isChecked();
    return {Gizli("TransientId"), Gizli("Id"), Gizli("StokId"), barkod, urun, miktar, fiyat, miad,
            Gizli("Aciklama"), Gizli("IslemTarihi")};
}

QVariantList TFHizliStokGirisi::Satir(const TStokHareketiDto &aDto) const
{
    if (FcbStokSifirlama->isChecked() && aDto.Aciklama == kSifirlama)
        return {};
    const double miktar = aDto.HareketTipi == shrtCikis ? -aDto.Miktar : aDto.Miktar;
    return {aDto.TransientId, aDto.Id, aDto.StokId, aDto.Barkod, aDto.UrunAdi, miktar, aDto.BrutFiyat,
            QVariant(), aDto.Aciklama, aDto.IslemTarihi};
}

void TFHizliStokGirisi::GunuAc(const QDateTime &aTarih)
{
    FService->GunlukFisiAc(aTarih);
}

QDateTime TFHizliStokGirisi::BelgeyiAc(int aStokFisId)
{
    FService->Load(aStokFisId);
    if (!FService->Entity())
        throw Exception(QStringLiteral("Stok Fişi Bulunamadı!"));
    return FService->Entity()->Tarih();
}

void TFHizliStokGirisi::DuzenlemeKontrol(bool aYeni)
{
    THizliStokGirisiService::YetkiKontrol(aYeni ? yatYeni : yatDuzelt, QDateTime(Tarih(), QTime::currentTime()));
}

void TFHizliStokGirisi::YeniSatir(int aRow)
{
    Q_UNUSED(aRow);
    kalmora::ui::TGridModel *m = Satirlar();
    m->SetValue(Alan(QStringLiteral("Miktar")), 1);
    m->SetValue(Alan(QStringLiteral("BrutFiyat")), 0.0);
    m->SetValue(Alan(QStringLiteral("IslemTarihi")), QDateTime(Tarih(), QTime::currentTime()));
}

void TFHizliStokGirisi::UrunGir(int aStokId)
{
    kalmora::ui::TGridModel *m = Satirlar();
    TStok *stok = FService->TStokFisServiceCore::FindStokById(aStokId);
    if (!stok || m->EditRow() < 0)
        return;
    const TStokFiyat *fiyat =
        FService->StokService().FiyatGetir(stok, sfytSatis, QDateTime(Tarih(), QTime(23, 59, 59)));
    m->SetValue(Alan(QStringLiteral("StokId")), stok->Id());
    m->SetValue(Alan(QStringLiteral("Barkod")), stok->Barkod1());
    m->SetValue(Alan(QStringLiteral("UrunAdi")), stok->UrunAdi());
    m->SetValue(Alan(QStringLiteral("Miktar")), 1);
    m->SetValue(Alan(QStringLiteral("BrutFiyat")), fiyat ? fiyat->Fiyat() : 0.0);
    SutunaGit(QStringLiteral("Miktar"));
}

void TFHizliStokGirisi::KodOkundu(int aRow, const TKarekod &aKod)
{
    Q_UNUSED(aRow);
    if (!aKod.SeriNo.isEmpty())
        Sonra([] {
            Tools::MessageDialog(QStringLiteral("Uyarı"),
                                 QStringLiteral("Hızlı Stok Girişinde Seri Numaralı İşlem Yapılamaz!"));
        });
    if (TStok *stok = aKod.Barkod.isEmpty() ? nullptr : FService->FindStokByBarkod(aKod.Barkod)) {
        UrunGir(stok->Id());
        return;
    }
    Satirlar()->SetValue(Alan(QStringLiteral("Barkod")), aKod.Barkod);
    const QString barkod = aKod.Barkod;
    // The product card opens once the cell's own key handling is over.
    Sonra([this, barkod] {
        bool yeni = false;
        const int id = StokTanimlama::Tanimla({QStringLiteral("Kod"), barkod}, yeni);
        if (id > 0 && Satirlar()->EditRow() >= 0)
            UrunGir(id);
        else
            SutunaGit(QStringLiteral("Barkod"));
    });
}

QString TFHizliStokGirisi::SatirKaydet(const QVariantList &aValues)
{
    THizliStokSatiri s;
    s.TransientId = aValues.value(Alan(QStringLiteral("TransientId"))).toString();
    s.Id = aValues.value(Alan(QStringLiteral("Id"))).toInt();
    s.StokId = aValues.value(Alan(QStringLiteral("StokId"))).toInt();
    s.Miktar = aValues.value(Alan(QStringLiteral("Miktar"))).toDouble();
    s.BrutFiyat = aValues.value(Alan(QStringLiteral("BrutFiyat"))).toDouble();
    s.IslemTarihi = aValues.value(Alan(QStringLiteral("IslemTarihi"))).toDateTime();
    if (!s.IslemTarihi.isValid())
        s.IslemTarihi = QDateTime(Tarih(), QTime::currentTime());
    s.Aciklama = aValues.value(Alan(QStringLiteral("Aciklama"))).toString();
    const QVariant miad = aValues.value(Alan(QStringLiteral("MiadTarihi")));
    if (miad.isValid() && !miad.isNull()) {
        const QDate gun = miad.typeId() == QMetaType::QDate ? miad.toDate() : miad.toDateTime().date();
        if (gun.isValid())
            s.MiadTarihi = QDateTime(gun, QTime(0, 0));
    }
    const QString transientId = FService->SatirKaydet(s);
    if (!transientId.isEmpty()) {
        const QString urunAdi = aValues.value(Alan(QStringLiteral("UrunAdi"))).toString();
        Sonra([this, s, urunAdi] { FiyatiSor(s.StokId, urunAdi, s.BrutFiyat, s.IslemTarihi); });
    }
    return transientId;
}

void TFHizliStokGirisi::FiyatiSor(int aStokId, const QString &aUrunAdi, double aFiyat, const QDateTime &aTarih)
{
    // Compared with the card's price of the line's own day; storing it is the
    // user's explicit choice.
    const std::optional<double> kart = FService->FarkliKartFiyati(aStokId, aFiyat, aTarih);
    // A user without the price right is not asked: the card keeps its price.
    if (!kart || aFiyat <= 0 || !TStokFiyatGecmisi::SatisFiyatiDegistirebilir())
        return;
    const QLocale tr(QLocale::Turkish, QLocale::Turkey);
    const QString metin = QStringLiteral("[%1] adlı ürünün satış fiyatı [%2]\r\rkartındaki [%3] satış fiyatından "
                                         "farklı,\ryeni fiyat karta işlensin mi?")
                              .arg(aUrunAdi, tr.toString(aFiyat, 'f', 2), tr.toString(*kart, 'f', 2));
    if (Tools::ConfirmationDialog(QStringLiteral("Onay"), metin, mbNo))
        FService->KartFiyatiniKaydet(aStokId, aFiyat, aTarih);
}

void TFHizliStokGirisi::SatirSil(const QString &aTransientId)
{
    try {
        FService->SatirSil(aTransientId, QDateTime(Tarih(), QTime::currentTime()));
    } catch (const ESeriAlreadyOutOfStock &e) {
        Tools::HareketinYeriniGoster(e);
        throw EAbort();
    }
}

void TFHizliStokGirisi::SatirOdaklandi(int aRow)
{
    kalmora::ui::TGridModel *m = Satirlar();
    int stokId = aRow >= 0 && aRow < m->rowCount() ? m->Value(aRow, Alan(QStringLiteral("StokId"))).toInt() : 0;
    TStok *stok = stokId > 0 ? FService->TStokFisServiceCore::FindStokById(stokId) : nullptr;
    const TStokFiyat *fiyat = stok ? FService->StokService().FiyatGetir(stok, sfytSatis, QDateTime::currentDateTime()) : nullptr;
    FcedMevcutMiktar->SetValue(stok ? FService->GetStokBakiye(stok) : 0.0);
    FcedFiyat->SetValue(fiyat ? fiyat->Fiyat() : 0.0);
    FedtDegistirmeTarihi->setText(fiyat ? fiyat->IslemTarihi().toString(QStringLiteral("dd.MM.yyyy")) : QString());
}

void TFHizliStokGirisi::btnTumunuSilClick()
{
    if (Satirlar()->rowCount() == 0)
        return;
    if (!Tools::ConfirmationDialog(QStringLiteral("Onay"), QStringLiteral("Tüm Kayıtlar Silinecek.! Onaylıyor musunuz?"),
                                   mbNo))
        return;
    const int tid = Alan(QStringLiteral("TransientId"));
    QStringList satirlar;
    for (int r = 0; r < Satirlar()->rowCount(); ++r)
        satirlar << Satirlar()->Value(r, tid).toString();
    auto ilerleme = Tools::Interaction().BeginProgress(QStringLiteral("Siliniyor.."), QString(), int(satirlar.size()), false);
    int i = 0;
    try {
        for (const QString &t : std::as_const(satirlar)) {
            if (ilerleme)
                ilerleme->Update(++i, QString());
            SatirSil(t);
        }
    } catch (...) {
        // What was deleted before the refusal stays deleted; the rest is shown.
        Doldur();
        throw;
    }
    Doldur();
}

void TFHizliStokGirisi::btnBarkodDosyadanAlClick()
{
    THizliStokGirisiService::YetkiKontrol(yatYeni, QDateTime(Tarih(), QTime::currentTime()));
    const QString dosya = QFileDialog::getOpenFileName(this, QStringLiteral("Dosya Seçiniz"), QDir::homePath(),
                                                       QStringLiteral("Text Dosyalar (*.txt *.TXT)"));
    if (!dosya.isEmpty())
        BarkodlariDosyadanAl(dosya);
}

QString TFHizliStokGirisi::BarkodlariDosyadanAl(const QString &aDosya)
{
    QFile f(aDosya);
    if (!f.open(QIODevice::ReadOnly))
        throw Exception(QStringLiteral("Dosya okunamadı: %1").arg(QDir::toNativeSeparators(aDosya)));
    QStringList satirlar;
    QTextStream in(&f);
    while (!in.atEnd())
        satirlar << in.readLine();
    const TBarkodAktarimi sonuc = FService->BarkodlariAktar(satirlar, QDateTime(Tarih(), QTime::currentTime()));
    Doldur();
    QString yol;
    if (!sonuc.Bulunamayanlar.isEmpty()) {
        yol = QDir(FiyatAraclari::KullaniciVeriKlasoru())
                  .filePath(QStringLiteral("BulunamayanBarkodlar_%1.txt")
                                .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd_HHmmss"))));
        QFile out(yol);
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
            throw Exception(QStringLiteral("Dosya yazılamadı: %1").arg(QDir::toNativeSeparators(yol)));
        out.write(sonuc.Bulunamayanlar.join(QStringLiteral("\r\n")).toUtf8());
        out.write("\r\n");
        out.close();
        Tools::MessageDialog(QStringLiteral("Uyarı"), QStringLiteral("Barkodu bulunamayan stoklar [") +
                                                          QDir::toNativeSeparators(yol) +
                                                          QStringLiteral("] dosyasına kayıt edildi!"));
    }
    if (!sonuc.Reddedilenler.isEmpty())
        Tools::MessageDialog(QStringLiteral("Uyarı"), QStringLiteral("Aktarılmayan satırlar:\r\n") +
                                                          sonuc.Reddedilenler.join(QStringLiteral("\r\n")));
    return yol;
}

void TFHizliStokGirisi::UrunSecildi(int aStokId)
{
    UrunGir(aStokId);
}

void TFHizliStokGirisi::SeriSatiriKontrol(const QString &aSeriNo, const QString &aPartiNo)
{
    if (aSeriNo.isEmpty() && aPartiNo.isEmpty())
        return;
    Tools::MessageDialog(QStringLiteral("Hata"), QStringLiteral("Hızlı Stok Girişinde Seri Girilemez!"), 2000);
    throw EAbort();
}
