#include "stock/forms/FStokSeriBilgileri.h"

#include "common/ApplicationExceptions.h"
#include "common/ToolsDialogs.h"
#include "common/ToolsDates.h"
#include "common/ToolsDocumentKinds.h"
#include "common/ToolsGS1.h"
#include "common/widgets/ToolsWindows.h"
#include "data/Stok.h"
#include "db/SeriBilgileriRaporu.h"
#include "db/VeriDuzeltme.h"
#include "stock/HizliStokGirisiService.h"
#include "stock/ITSIslemleriDto.h"
#include "stock/StokFisKoprusu.h"
#include "stock/SeriMiadHareketService.h"
#include "stock/SeriMiadService.h"
#include "stock/forms/FFiyatGor.h"
#include "stock/forms/PencereAraclari.h"
#include "stock/SeriMiadYedekService.h"
#include "stock/StokService.h"
#include "stock/ZayiatService.h"
#include "ui/DevExpressHelpers.h"
#include "ui/GridModel.h"
#include "ui/GridRowSource.h"
#include "ui/KarekodOkuyucu.h"
#include "ui/Norvik_cxGrid.h"
#include "ui/WindowRegistry.h"

#include <QAction>
#include <QHBoxLayout>
#include <QMenu>
#include <QToolBar>

using kalmora::ui::TGridColumn;

namespace {

const char *const kAlanlar[] = {"Barkod",     "SeriNo",  "MiadTarihi", "PartiNo", "IslemTarihi", "SonIslemyeriStr",
                                "SonDurum",   "Miktar",  "Aciklama",   "GlnNo",   "StokId",      "Okundu",
                                "Id"};
enum { fBarkod, fSeriNo, fMiad, fParti, fIslemTarihi, fIslemYeri, fDurum, fMiktar, fAciklama, fGln, fStokId, fOkundu, fId };

} // namespace

TFStokSeriBilgileri::TFStokSeriBilgileri(QWidget *aOwner)
    : TFRepoHareket(aOwner), FListe(new kalmora::ui::TGridModel(this)), FcbxBolumler(new QComboBox(tsFisBilgileri())),
      FLblSeriSayisi(new QLabel(tsFisBilgileri())), FedtKarekod(new QLineEdit(tsFisBilgileri()))
{
    setObjectName(QStringLiteral("FStokSeriBilgileri"));
    setWindowTitle(QStringLiteral("Stok Seri Bilgileri"));
    for (const char *b : {"btnNew", "btnDelete", "btnSave", "btnCancel", "btnSelect"})
        Button(QString::fromLatin1(b))->setVisible(false);
    findChild<QWidget *>(QStringLiteral("pcAlt"))->hide();

    FcbxBolumler->setObjectName(QStringLiteral("cbxBolumler"));
    FcbxBolumler->addItems(EnumCaptions<TStokRaporSeriSonDurumTipi>());
    FcbxBolumler->setCurrentIndex(int(ssdtEldekiler));
    FLblSeriSayisi->setObjectName(QStringLiteral("LblSeriSayisi"));
    FedtKarekod->setObjectName(QStringLiteral("edtKarekod"));
    auto *ust = new QHBoxLayout(tsFisBilgileri());
    auto etiket = [this, ust](const QString &aMetin, QWidget *aKontrol) {
        auto *l = new QLabel(aMetin, tsFisBilgileri());
        l->setBuddy(aKontrol);
        ust->addWidget(l);
        ust->addWidget(aKontrol);
    };
    etiket(QStringLiteral("Durum"), FcbxBolumler);
    ust->addWidget(FLblSeriSayisi);
    etiket(QStringLiteral("Karekod"), FedtKarekod);
    ust->addWidget(new QLabel(QStringLiteral("Space Tuşu ile çoklu seçim yapabilirsiniz."), tsFisBilgileri()));
    ust->addStretch(1);
    connect(FcbxBolumler, &QComboBox::currentIndexChanged, this, [this] { RunUserAction([this] { Yukle(); }, this); });

    // The one scan reader; the field keeps the focus for the next scan.
    kalmora::ui::TKarekodOkuyucu *okuyucu = kalmora::ui::TKarekodOkuyucu::Bagla(FedtKarekod, false);
    connect(okuyucu, &kalmora::ui::TKarekodOkuyucu::Okundu, this,
            [this](const TKarekod &aKod) { RunUserAction([&] { KarekodOkundu(aKod); }, this); });

    auto buton = [this](const char *aAd, const char *aBaslik, bool aCubukta, std::function<void()> aIs) {
        QAction *a = AddButton(QString::fromLatin1(aAd), QString::fromUtf8(aBaslik), false);
        if (aCubukta)
            BarManager()->insertAction(Button(QStringLiteral("btnClose")), a);
        else
            popMain()->addAction(a);
        connect(a, &QAction::triggered, this, [this, aIs] { RunUserAction(aIs, this); });
        return a;
    };
    buton("btnKontrol", "Kontrol", true, [this] { btnKontrolClick(); });
    buton("btnGuncelle", "Güncelle", true, [this] { Yukle(); });
    // The coloured-prescription ledger of the channels' library, once registered.
    QAction *rrs = buton("btnRRStokDuzenleme", "RRS Stok Düzenleme", true, [this] { btnRRStokDuzenlemeClick(); });
    rrs->setEnabled(TWindowRegistry::Instance().IsRegistered(RenkliReceteEDefterPenceresi()));
    buton("btnKarekodKopyala", "Ürün Karekod Kopyala", false, [this] { btnKarekodKopyalaClick(); });
    FYazdir = buton("btnStokSeriBilgileri", "Ürün Seri Bilgileri", false, [this] { btnPrintClick(); });
    FCikislar << buton("btnHizliStokCikis", "Hızlı Stoktan Çıkış Yap", false, [this] { btnHizliStokCikisClick(); });
    QAction *perakende = buton("btnPerakendenCikis", "Perakendeden Çıkış Yap", false, [this] { btnPerakendenCikisClick(); });
    FCikislar << perakende;
    FCikislar << buton("btnMiadiDolanCik", "Zaiyat ve Miadı Dolanlardan Çık", false, [this] { btnMiadiDolanCikClick(); });
    buton("btnSeriAdediniStokAdedineAta", "Seri Adedini Stok Adedine Ata", false,
          [this] { btnSeriAdediniStokAdedineAtaClick(); });
    connect(popMain(), &QMenu::aboutToShow, this, &TFStokSeriBilgileri::CikislariGuncelle);
    MasterGrid()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(MasterGrid(), &QWidget::customContextMenuRequested, this,
            [this](const QPoint &aAt) { popMain()->popup(MasterGrid()->viewport()->mapToGlobal(aAt)); });

    MasterGrid()->SetDataSource(FListe);
    kalmora::ui::TDevExpressGridProperties::Prepare(MasterGrid(), false, true, false, false, false, false, false, true);
    MasterGrid()->SetDataOptions(false, false, false, false);
    // A ticked (scanned) pack in light red.
    MasterGrid()->OnCustomDrawCell = [this](int aRow, QColor &aBackground, QColor &) {
        if (FListe->Value(aRow, fOkundu).toInt() <= 0)
            return false;
        aBackground = QColor(0xFF, 0xB3, 0xB3);
        return true;
    };
}

TFStokSeriBilgileri::~TFStokSeriBilgileri()
{
    MasterGrid()->SetDataSource(nullptr);
}

void TFStokSeriBilgileri::showEvent(QShowEvent *aEvent)
{
    TFRepoHareket::showEvent(aEvent);
    if (FAcildi)
        return;
    FAcildi = true;
    try {
        Yukle();
    } catch (const Exception &e) {
        Tools::MessageDialog(QStringLiteral("Uyarı"), e.Message());
    }
    FedtKarekod->setFocus();
}

void TFStokSeriBilgileri::CikislariGuncelle()
{
    // The exits are for the packs the system holds in stock only.
    const bool eldekiler = FcbxBolumler->currentIndex() == int(ssdtEldekiler);
    for (QAction *a : std::as_const(FCikislar))
        a->setVisible(eldekiler);
    FYazdir->setEnabled(PencereAraclari::RaporOnizlemeVar());
    FCikislar.at(1)->setEnabled(TWindowRegistry::Instance().IsRegistered(QStringLiteral("TFPerakendeSatis")));
}

void TFStokSeriBilgileri::Yukle()
{
    const auto durum = TStokRaporSeriSonDurumTipi(std::max(0, FcbxBolumler->currentIndex()));
    QList<QVariantList> rows;
    {
        TSeriMiadHareketService servis; // a fresh object manager each time
        for (const auto &d : servis.GetStokSeriBilgileriDtoList(FStokID, Tools::RaporSeriSonDurumTipiToStokFisTipi(durum),
                                                                Tools::RaporSeriSonDurumTipiToSeriMiadDurumTipi(durum)))
            rows << QVariantList{d->Barkod,  d->SeriNo,          d->MiadTarihi, d->PartiNo, d->IslemTarihi,
                                 EnumCaption(d->SonIslemyeri), d->SonDurum, d->Miktar,  d->Aciklama,
                                 d->GlnNo,   d->StokId,          0,             d->Id};
    }
    if (FListe->Columns().isEmpty()) {
        const char *const basliklar[] = {"Barkod",   "Seri No", "Miad Tarihi", "Parti No", "İşlem Tarihi",
                                         "İşlem Yeri", "Son Durumu", "Miktar", "İzah", "Gln No"};
        QList<TGridColumn> sutunlar;
        for (int i = 0; i < int(std::size(kAlanlar)); ++i) {
            TGridColumn c = TGridColumn::Of(QString::fromLatin1(kAlanlar[i]),
                                            i < int(std::size(basliklar)) ? QString::fromUtf8(basliklar[i])
                                                                          : QString::fromLatin1(kAlanlar[i]));
            c.ReadOnly = true;
            c.Visible = i < int(std::size(basliklar));
            sutunlar << c;
        }
        sutunlar[fMiad].DisplayFormat = QStringLiteral("dd.MM.yyyy");
        FListe->Columns() = sutunlar;
    }
    QStringList alanlar;
    for (const char *a : kAlanlar)
        alanlar << QString::fromLatin1(a);
    QList<kalmora::ui::TGridField> fields;
    for (const QString &a : std::as_const(alanlar))
        fields << kalmora::ui::TGridField{a};
    FListe->Open(std::make_unique<kalmora::ui::TMemoryRowSource>(fields, rows));
    FListe->LoadAll();
    FLblSeriSayisi->setText(QStringLiteral("Seri Sayısı : ") + QString::number(FListe->rowCount()));
}

void TFStokSeriBilgileri::KarekodOkundu(const TKarekod &aKod)
{
    FedtKarekod->clear();
    if (aKod.Barkod.isEmpty() && aKod.SeriNo.isEmpty())
        return;
    for (int r = 0; r < FListe->rowCount(); ++r) {
        if (FListe->Value(r, fBarkod).toString().compare(aKod.Barkod, Qt::CaseInsensitive) != 0 ||
            FListe->Value(r, fSeriNo).toString().compare(aKod.SeriNo, Qt::CaseInsensitive) != 0)
            continue;
        // Ticked in place: the row stays where the filter or the order put it.
        FListe->Edit(r);
        FListe->SetValue(fOkundu, 1);
        FListe->Post();
        MasterGrid()->viewport()->update();
        FedtKarekod->setFocus();
        return;
    }
    Tools::MessageDialog(QStringLiteral("Uyarı"),
                         QStringLiteral("Karekod bilgisi listede bulunamadı.\r\nStoğunuza eklemek istiyorsanız sayım "
                                        "fişi ile girişini yapabilirsiniz."));
    FedtKarekod->setFocus();
}

QList<int> TFStokSeriBilgileri::SeciliSatirlar() const
{
    return FListe->MarkedRows();
}

QList<int> TFStokSeriBilgileri::SeciliSeriler() const
{
    QList<int> ids;
    for (int r : SeciliSatirlar())
        ids << FListe->Value(r, fId).toInt();
    return ids;
}

bool TFStokSeriBilgileri::SecimOnayi(const QString &aSoru)
{
    if (SeciliSatirlar().isEmpty()) {
        Tools::MessageDialog(QStringLiteral("Uyarı"), QStringLiteral("Seçili ürün bulunamadı!"));
        return false;
    }
    return Tools::ConfirmationDialog(QStringLiteral("Onay"), aSoru, mbYes);
}

void TFStokSeriBilgileri::btnKarekodKopyalaClick()
{
    QList<int> satirlar = SeciliSatirlar();
    if (satirlar.isEmpty() && MasterGrid()->currentIndex().isValid())
        satirlar << MasterGrid()->currentIndex().row();
    QStringList metin;
    for (int r : std::as_const(satirlar))
        metin << TSeriMiadYedekService::Karekod(FListe->Value(r, fBarkod).toString(), FListe->Value(r, fSeriNo).toString(),
                                                FListe->Value(r, fParti).toString(), FListe->Value(r, fMiad).toDateTime());
    const QString yazi = metin.join(QStringLiteral("\r\n"));
    if (!yazi.trimmed().isEmpty())
        Tools::CopyToMemory(yazi);
}

void TFStokSeriBilgileri::btnPrintClick()
{
    if (!PencereAraclari::RaporOnizlemeVar())
        return;
    QList<int> satirlar = SeciliSatirlar();
    if (satirlar.isEmpty())
        for (int r = 0; r < FListe->rowCount(); ++r)
            satirlar << r;
    QList<TRaporSeriMiadDto> seriler;
    {
        TSeriMiadService servis;
        for (int r : std::as_const(satirlar)) {
            const int stokId = FListe->Value(r, fStokId).toInt();
            TSeriMiad *seri = servis.FindSeriByStokIdSeriNo(stokId, FListe->Value(r, fSeriNo).toString());
            if (!seri)
                continue;
            TRaporSeriMiadDto d;
            d.Id = seri->Id();
            d.Barkod = FListe->Value(r, fBarkod).toString();
            d.ITSBildirim = seri->ITSBildirim();
            d.MiadTarihi = seri->MiadTarihi();
            d.KareKod = Tools::KarekodOlustur(d.Barkod, seri->SeriNo(), seri->PartiNo(),
                                              Tools::DateToStrKarekodFormat(seri->MiadTarihi().date()), QString());
            if (const TStok *stok = servis.ObjectManager().Find<TStok>(stokId))
                d.UrunAdi = stok->UrunAdi();
            d.PartiNo = seri->PartiNo();
            d.SeriNo = seri->SeriNo();
            seriler << d;
        }
    }
    std::stable_sort(seriler.begin(), seriler.end(),
                     [](const TRaporSeriMiadDto &a, const TRaporSeriMiadDto &b) { return a.UrunAdi < b.UrunAdi; });
    // An empty patient and institution: the design shows no header for them.
    const TRaporHastaDto hasta;
    const TRaporKurumDto kurum;
    const QList<TRaporVeriSeti> veriSetleri = TSeriBilgileriRaporu::VeriSetleri(seriler, &hasta, &kurum);
    PencereAraclari::RaporOnizle(this, veriSetleri,
                                 {{QStringLiteral("RaporBolumAdi"), TSeriBilgileriRaporu::Bolum()},
                                  {QStringLiteral("RaporTasarimAdi"), TSeriBilgileriRaporu::TasarimAdi()}});
}

void TFStokSeriBilgileri::btnPerakendenCikisClick()
{
    const QString pencere = QStringLiteral("TFPerakendeSatis");
    if (!TWindowRegistry::Instance().IsRegistered(pencere)) {
        Tools::MessageDialog(QStringLiteral("Uyarı"), TWindowRegistry::NotRegisteredMessage(pencere));
        return;
    }
    if (!SecimOnayi(QStringLiteral("Seçili ürünler ve serileri perakendeye aktarılacaktır.\r\nDevam etmek istiyor "
                                   "musunuz?")))
        return;
    // Each pack by its code, one unit: the sale window books the serial out.
    QStringList kodlar;
    const QList<int> secili = SeciliSatirlar();
    for (int r : secili)
        kodlar << TSeriMiadYedekService::Karekod(FListe->Value(r, fBarkod).toString(), FListe->Value(r, fSeriNo).toString(),
                                                 FListe->Value(r, fParti).toString(), FListe->Value(r, fMiad).toDateTime()) +
                      QStringLiteral("=1");
    TFRepoHareket::Execute(pencere, this, 0, false, false,
                           {{QStringLiteral("BarkodList"), TFFiyatGor::VirgulluMetin(kodlar)},
                            {QStringLiteral("KullaniciId"), 0}},
                           fskModal);
    Yukle();
}

void TFStokSeriBilgileri::btnHizliStokCikisClick()
{
    if (!SecimOnayi(QStringLiteral("Seçili ürünler ve serileri Hızlı Stok Çıkışına aktarılacaktır.\r\nDevam etmek "
                                   "istiyor musunuz?")))
        return;
    THizliStokGirisiService servis;
    const int n = servis.SerileriHizliCikisaAktar(FStokID, SeciliSeriler());
    Tools::MessageDialog(QString(), n > 0 ? QStringLiteral("Aktarım Tamamlandı") + QStringLiteral(" (%1 seri)").arg(n)
                                          : QStringLiteral("Seçili seriler stokta değil, hiçbir kayıt yapılmadı!"));
    Yukle();
}

void TFStokSeriBilgileri::btnMiadiDolanCikClick()
{
    if (!SecimOnayi(QStringLiteral("Seçili ürünler ve serileri, Zayiat / Miadı Dolan Stok Çıkışı bölümüne "
                                   "aktarılacaktır.\r\nDevam etmek istiyor musunuz?")))
        return;
    TZayiatService servis;
    const int n = servis.SerileriZayiataAktar(SeciliSeriler());
    Tools::MessageDialog(QString(), n > 0 ? QStringLiteral("Aktarım Tamamlandı") + QStringLiteral(" (%1 seri)").arg(n)
                                          : QStringLiteral("Seçili seriler stokta değil, hiçbir kayıt yapılmadı!"));
    Yukle();
}

void TFStokSeriBilgileri::btnSeriAdediniStokAdedineAtaClick()
{
    if (!Tools::ConfirmationDialog(QStringLiteral("Onay"),
                                   QStringLiteral("Seri Adetleri Stok Adetlerine atanacaktır. Onaylıyor musunuz?"), mbNo))
        return;
    THizliStokGirisiService::YetkiKontrol(yatYeni, QDateTime::currentDateTime());
    THizliStokGirisiService servis;
    TStok *stok = servis.TStokFisServiceCore::FindStokById(FStokID);
    if (!stok)
        throw Exception(QStringLiteral("Ürün bulunamadı!"));
    TVeriDuzeltme().SeriAdediniStokAdedineAta(stok, nullptr);
    Yukle();
}

void TFStokSeriBilgileri::btnRRStokDuzenlemeClick()
{
    std::unique_ptr<QWidget> pencere = TWindowRegistry::Instance().Create(
        RenkliReceteEDefterPenceresi(), this, {{QStringLiteral("StokId"), FStokID}});
    if (auto *form = qobject_cast<TFRepoForm *>(pencere.get())) {
        pencere.release();
        TFRepoForm::Execute(std::unique_ptr<TFRepoForm>(form), fskModal);
    }
}

void TFStokSeriBilgileri::btnKontrolClick()
{
    if (FListe->rowCount() == 0)
        return;
    QList<int> satirlar = SeciliSatirlar();
    if (satirlar.isEmpty())
        for (int r = 0; r < FListe->rowCount(); ++r)
            satirlar << r;
    THizliStokGirisiService servis; // any stock document's bridge asks drug tracking
    TStok *stok = servis.TStokFisServiceCore::FindStokById(FStokID);
    TITSIslemleriDto istek(sftHepsi, QString(), QString(), true);
    for (int r : std::as_const(satirlar))
        istek.Add(std::make_unique<TSeriNoItemDto>(-1, QString(), FListe->Value(r, fBarkod).toString(),
                                                   FListe->Value(r, fSeriNo).toString(), FListe->Value(r, fParti).toString(),
                                                   FListe->Value(r, fMiad).toDateTime(), false,
                                                   stok ? stok->UrunAdi() : QString(), shrtHepsi));
    servis.TakipKoprusu().UrunDogrulama(istek);
    if (const QString hata = TZayiatService::BildirimHatasi(istek); !hata.isEmpty()) {
        Tools::MessageDialog(QStringLiteral("Hata"), hata);
        return;
    }
    QStringList hatalar;
    for (const auto &i : istek.SeriItems)
        if (!i->Aciklama.isEmpty())
            hatalar << QStringLiteral("%1 %2: %3").arg(i->Barkod, i->SeriNo, i->Aciklama);
    Tools::MessageDialog(hatalar.isEmpty() ? QString() : QStringLiteral("Uyarı"),
                         hatalar.isEmpty() ? QStringLiteral("%1 karekod İTS ile doğrulandı.").arg(istek.SeriItems.size())
                                           : hatalar.join(QStringLiteral("\r\n")));
    Yukle();
}
