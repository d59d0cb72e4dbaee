#include "edoc/forms/FEBelgeYonetimi.h"

#include "common/ToolsSettings.h"

#include "common/ApplicationExceptions.h"
#include "common/IniFile.h"
#include "common/Interaction.h"
#include "common/ToolsDates.h"
#include "common/ToolsDialogs.h"
#include "data/AppManager.h"
#include "data/EczaneParametreleri.h"
#include "data/Fatura.h"
#include "data/ParametreService.h"
#include "data/ProgramParametreleri.h"
#include "data/ResmiFatura.h"
#include "db/connection/DBConnection.h"
#include "edoc/EBelgeGonderimi.h"
#include "edoc/EBelgeService.h"
#include "edoc/EBelgeTools.h"
#include "edoc/ResmiFaturaService.h"
#include "edoc/UblGoruntu.h"
#include "edoc/forms/EBelgePencereAraclari.h"
#include "edoc/forms/FUblShow.h"
#include "invoice/FaturaService.h"
#include "prescription/EFaturaMukellefi.h"
#include "platform/orm/ObjectManager.h"
#include "ui/DevExpressHelpers.h"
#include "ui/GridModel.h"
#include "ui/GridRowSource.h"
#include "ui/Norvik_cxDateEdit.h"
#include "ui/FormMenuHelper.h"
#include "ui/FRepoHareket.h"
#include "ui/Norvik_cxGrid.h"
#include "ui/Norvik_cxPopupMenu.h"
#include "ui/WindowRegistry.h"
#include "common/BStringList.h"

#include <QAction>
#include <QDateEdit>
#include <QDialog>
#include <QRegularExpression>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QThread>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

using kalmora::ui::TGridModel;
using kalmora::ui::TMemoryRowSource;
using kalmora::ui::TNorvik_cxGrid;

namespace {

// Hidden columns every outgoing list carries first.
enum { oId, oFaturaTipi, oUUID, oSenaryo, oIptal, oTutarMudahale, oTarih, oFisNo, oGoster };
// Received: UUID, Senaryo hidden.
enum { gUUID, gSenaryo, gTarih, gGoster };

bool GonderilecekMi(TFEBelgeYonetimi::TListe l)
{
    return l == TFEBelgeYonetimi::lEFaturaGonderilecek || l == TFEBelgeYonetimi::lEArsivGonderilecek;
}
bool EArsivMi(TFEBelgeYonetimi::TListe l)
{
    return l == TFEBelgeYonetimi::lEArsivGonderilecek || l == TFEBelgeYonetimi::lEArsivGonderilen;
}

} // namespace

TFEBelgeYonetimi::TFEBelgeYonetimi(QWidget *aOwner) : TFRepoForm(aOwner)
{
    setObjectName(QStringLiteral("FEBelgeYonetimi"));
    setWindowTitle(QStringLiteral("e-Belge Yönetimi"));
    auto *ana = new QVBoxLayout(this);
    auto *bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("BarManager"));
    FGuncelle = bar->addAction(QStringLiteral("Güncelle"));
    FGuncelle->setObjectName(QStringLiteral("btnGuncelle"));
    FGuncelle->setEnabled(false); // no action of its own
    FXsltKaydet = bar->addAction(QStringLiteral("XSLT Kaydet"));
    FXsltKaydet->setObjectName(QStringLiteral("btnXsltKaydet"));
    FXsltKaydet->setVisible(false);
    FHepsiniSec = bar->addAction(QStringLiteral("Hepsini Seç"));
    FHepsiniSec->setObjectName(QStringLiteral("btnSelectAll"));
    FKaldir = bar->addAction(QStringLiteral("Seçilenleri Kaldır"));
    FKaldir->setObjectName(QStringLiteral("btnUnSelectAll"));
    FOnizleme = bar->addAction(QStringLiteral("Ön İzleme"));
    FOnizleme->setObjectName(QStringLiteral("btnOnizleme"));
    FGonder = bar->addAction(QStringLiteral("Gönder"));
    FGonder->setObjectName(QStringLiteral("btnGonder"));
    auto baglan = [this](QAction *a, void (TFEBelgeYonetimi::*aIs)()) {
        connect(a, &QAction::triggered, this, [this, aIs] {
            try {
                (this->*aIs)();
            } catch (const EAbort &) {
            } catch (const Exception &e) {
                Tools::MessageDialog(QStringLiteral("Uyarı"), e.Message());
            }
        });
    };
    baglan(FHepsiniSec, &TFEBelgeYonetimi::btnSelectAllClick);
    baglan(FKaldir, &TFEBelgeYonetimi::btnUnSelectAllClick);
    baglan(FOnizleme, &TFEBelgeYonetimi::btnOnizlemeClick);
    baglan(FGonder, &TFEBelgeYonetimi::btnGonderClick);
    ana->addWidget(bar);
    FBildirim = new QLabel(this);
    FBildirim->setObjectName(QStringLiteral("pnlBildirim"));
    FBildirim->setStyleSheet(QStringLiteral("background: rgb(80,129,81); color: white; font-size: 13px;"));
    FBildirim->setVisible(false);
    ana->addWidget(FBildirim);

    FPageControl = new QTabWidget(this);
    FPageControl->setObjectName(QStringLiteral("PageControl"));
    FEFatura = new QTabWidget(FPageControl);
    FEFatura->setObjectName(QStringLiteral("PCEFatura"));
    FEArsiv = new QTabWidget(FPageControl);
    FEArsiv->setObjectName(QStringLiteral("PCEArsiv"));
    FPageControl->addTab(FEFatura, QStringLiteral("e-Fatura"));
    FPageControl->addTab(FEArsiv, QStringLiteral("e-Arşiv"));
    ana->addWidget(FPageControl, 1);

    const QString adlar[lSayi] = {QStringLiteral("e-Fatura Gönderme İşlemleri"), QStringLiteral("e-Fatura Gönderilenler"),
                                  QStringLiteral("e-Fatura Gelen Faturalar"), QStringLiteral("e-Arşiv Gönderme İşlemleri"),
                                  QStringLiteral("e-Arşiv Gönderilenler")};
    const QDate bugun = QDate::currentDate();
    for (int i = 0; i < lSayi; ++i) {
        const TListe l = TListe(i);
        auto *sayfa = new QWidget;
        auto *v = new QVBoxLayout(sayfa);
        if (!GonderilecekMi(l)) {
            auto *h = new QHBoxLayout;
            FBas[i] = new TNorvik_cxDateEdit(sayfa);
            FBas[i]->setObjectName(QStringLiteral("dedBaslangic%1").arg(i));
            FBit[i] = new TNorvik_cxDateEdit(sayfa);
            FBit[i]->setObjectName(QStringLiteral("dedBitis%1").arg(i));
            FBas[i]->SetDate(l == lEFaturaGelen           ? bugun.addDays(-10)
                             : l == lEFaturaGonderilen    ? QDate(bugun.year(), bugun.month(), 1).addMonths(-2)
                                                          : QDate(bugun.year(), bugun.month(), 1));
            FBit[i]->SetDate(bugun);
            h->addWidget(new QLabel(QStringLiteral("Baş.Tar"), sayfa));
            h->addWidget(FBas[i]);
            h->addWidget(new QLabel(QStringLiteral("Bit.Tar"), sayfa));
            h->addWidget(FBit[i]);
            auto *sorgula = new QPushButton(l == lEFaturaGelen ? QStringLiteral("Fatura Sorgula") : QStringLiteral("Durum Sorgula"), sayfa);
            if (l == lEFaturaGelen) {
                sorgula->setObjectName(QStringLiteral("btnFaturaSorgula"));
                connect(sorgula, &QPushButton::clicked, this, [this] { btnFaturaSorgulaClick(); });
                auto *durum = new QPushButton(QStringLiteral("Durum Sorgula"), sayfa);
                durum->setObjectName(QStringLiteral("btnGelenDurumSorgula"));
                connect(durum, &QPushButton::clicked, this, [this] { btnGelenDurumSorgulaClick(); });
                h->addWidget(sorgula);
                h->addWidget(durum);
            } else if (l == lEFaturaGonderilen) {
                sorgula->setObjectName(QStringLiteral("btnGonderilenDurumSorgula"));
                connect(sorgula, &QPushButton::clicked, this, [this] { btnGonderilenDurumSorgulaClick(); });
                h->addWidget(sorgula);
            } else {
                delete sorgula;
            }
            h->addStretch();
            v->addLayout(h);
        }
        FModeller[i] = new TGridModel(this);
        FGridler[i] = new TNorvik_cxGrid(sayfa);
        FGridler[i]->setObjectName(QStringLiteral("Grid%1").arg(i));
        kalmora::ui::TDevExpressGridProperties::Prepare(FGridler[i], l != lEFaturaGelen, l != lEFaturaGelen, false,
                                                        false, false, false, false, l != lEArsivGonderilen);
        v->addWidget(FGridler[i], 1);
        (EArsivMi(l) ? FEArsiv : FEFatura)->addTab(sayfa, adlar[i]);
        if (l == lEFaturaGonderilen || l == lEArsivGonderilen) {
            // A cancelled document: grey and struck out.
            TGridModel *m = FModeller[i];
            const auto iptal = [m](int aRow) { return m->Active() && m->Value(aRow, oIptal).toBool(); };
            FGridler[i]->OnCustomDrawCell = [iptal](int aRow, QColor &, QColor &aYazi) {
                if (!iptal(aRow))
                    return false;
                aYazi = QColor(128, 128, 128);
                return true;
            };
            FGridler[i]->OnCustomStrikeOutRow = iptal;
        }
    }
    FPopup = new kalmora::ui::TNorvik_cxPopupMenu(this);
    FPopup->setObjectName(QStringLiteral("popOzel"));
    FPopup->SetDataActions({});
    FHareketinYeri = FPopup->addAction(QStringLiteral("Hareketin Yerini Göster"));
    FHareketinYeri->setObjectName(QStringLiteral("btnHareketinYeri"));
    FFaturaOwner = FPopup->addAction(QStringLiteral("İadeye Konu Alan Fatura Bilgileri"));
    FFaturaOwner->setObjectName(QStringLiteral("btnFaturaOwner"));
    FPopup->BeforePopup = [this](QObject *) {
        const TListe l = GorunenListe();
        const int r = OdakSatir();
        const bool var = l != lEFaturaGelen && r >= 0 && FModeller[l]->Value(r, oId).toInt() > 0;
        FHareketinYeri->setEnabled(var);
        FFaturaOwner->setEnabled(var);
        FFaturaOwner->setVisible(!var || TEBelgeFaturaTipi(FModeller[l]->Value(r, oFaturaTipi).toInt()) == ebftIade);
        return true;
    };
    for (TNorvik_cxGrid *g : FGridler)
        g->PopupMenu = FPopup;
    baglan(FHareketinYeri, &TFEBelgeYonetimi::btnHareketinYeriClick);
    baglan(FFaturaOwner, &TFEBelgeYonetimi::btnFaturaOwnerClick);
    connect(FPageControl, &QTabWidget::currentChanged, this, [this] { GonderButonu(); });
    for (QTabWidget *t : {FEFatura, FEArsiv})
        connect(t, &QTabWidget::currentChanged, this, [this] {
            if (!FGosterildi)
                return;
            const TListe l = GorunenListe();
            try {
                if (l == lEFaturaGelen)
                    GelenFaturalarKaydet();
                ListeyiYukle(l);
            } catch (const Exception &e) {
                Tools::MessageDialog(QStringLiteral("Uyarı"), e.Message());
            }
            GonderButonu();
        });
    resize(1100, 700);
}

TFEBelgeYonetimi::~TFEBelgeYonetimi()
{
    for (TNorvik_cxGrid *g : FGridler)
        g->SetDataSource(nullptr);
}

TNorvik_cxDateEdit *TFEBelgeYonetimi::BaslangicTarihi(TListe aListe) const
{
    return FBas[aListe];
}

TFEBelgeYonetimi::TListe TFEBelgeYonetimi::GorunenListe() const
{
    if (FPageControl->currentIndex() == 1)
        return FEArsiv->currentIndex() == 1 ? lEArsivGonderilen : lEArsivGonderilecek;
    switch (FEFatura->currentIndex()) {
    case 1: return lEFaturaGonderilen;
    case 2: return lEFaturaGelen;
    default: return lEFaturaGonderilecek;
    }
}

void TFEBelgeYonetimi::GonderButonu()
{
    FGonder->setEnabled(GonderilecekMi(GorunenListe()));
}

void TFEBelgeYonetimi::showEvent(QShowEvent *aEvent)
{
    TFRepoForm::showEvent(aEvent);
    if (FGosterildi)
        return;
    FGosterildi = true;
    QTimer::singleShot(0, this, [this] {
        try {
            // The temp folder is made when a preview or a send first needs it.
            if (!EPostaKontrolu()) {
                CloseWindow();
                return;
            }
            KayitTarihiKontrolu();
            for (TListe l : {lEArsivGonderilecek, lEFaturaGonderilecek})
                ListeyiYukle(l);
            for (TListe l : {lEFaturaGonderilen, lEArsivGonderilen}) {
                connect(FBas[l], &QLineEdit::editingFinished, this, [this, l] { ListeyiYukle(l); });
                connect(FBit[l], &QLineEdit::editingFinished, this, [this, l] { ListeyiYukle(l); });
            }
            GonderButonu();
            GelenFaturalarKaydet();
        } catch (const Exception &e) {
            Tools::MessageDialog(QStringLiteral("Uyarı"), e.Message());
        }
    });
}

void TFEBelgeYonetimi::KayitTarihiKontrolu()
{
    TAppManager &app = TAppManager::GetInstance();
    const TProgramParametreleri *p = app.ProgramParametreleri();
    if (!p || !Tools::IsNullDate(p->EFaturaTarih))
        return;
    const TEczaneParametreleri *e = app.EczaneParametreleri();
    const QString vergiNo = e ? e->VerNosu.trimmed() : QString();
    if (vergiNo.isEmpty()) {
        Tools::MessageDialog(QStringLiteral("Uyarı"), QStringLiteral("Eczane tanımları \"TC(e-fatura) / VKN\" alanı boş olamaz."));
        return;
    }
    // Installed by the wiring; without it there is no account to ask with.
    if (!*EFaturaMukellefi::SorguHesabi)
        return;
    const QString baslik = QStringLiteral("e-Finans Uyarı");
    TEFaturaMukellefi sonuc;
    try {
        sonuc = (*EFaturaMukellefi::SorguHesabi)(vergiNo);
    } catch (const EAbort &) {
        throw;
    } catch (const Exception &x) {
        Tools::MessageDialog(baslik, x.Message());
        return;
    }
    if (!sonuc.Basarili) {
        Tools::MessageDialog(baslik, sonuc.Aciklama);
        return;
    }
    if (!sonuc.Mevcut || !sonuc.KayitZamani.isValid())
        return;
    TProgramParametreleriService servis;
    std::unique_ptr<TProgramParametreleri> yeni = servis.LoadParametre();
    yeni->EFaturaTarih = sonuc.KayitZamani;
    servis.SaveParametre(*yeni);
    app.ProgramParametreleriniYukle();
}

bool TFEBelgeYonetimi::EPostaKontrolu()
{
    auto gecerli = [](const QString &m) { return !m.trimmed().isEmpty() && !m.contains(u',') && m.contains(u'@'); };
    TEczaneParametreleri *p = TAppManager::GetInstance().EczaneParametreleri();
    if (!p || gecerli(p->EMail))
        return true;
    for (;;) {
        QDialog dlg(this);
        dlg.setObjectName(QStringLiteral("pnlEMail"));
        dlg.setWindowTitle(QStringLiteral("Lütfen geçerli bir e-mail adresi giriniz."));
        auto *v = new QVBoxLayout(&dlg);
        for (const QString &s : {QStringLiteral("Tanımlar -> Eczane Tanımları ekranında e-posta adresinizin"),
                                 QStringLiteral("eksik yada boş olmaması gerekmektedir.")}) {
            auto *l = new QLabel(s, &dlg);
            l->setStyleSheet(QStringLiteral("color: darkred;"));
            v->addWidget(l);
        }
        v->addWidget(new QLabel(QStringLiteral("E-Posta adresi"), &dlg));
        auto *e = new QLineEdit(&dlg);
        e->setObjectName(QStringLiteral("edtEMail"));
        v->addWidget(e);
        auto *h = new QHBoxLayout;
        auto *tamam = new QPushButton(QStringLiteral("&Tamam"), &dlg);
        tamam->setObjectName(QStringLiteral("btnTamam"));
        auto *vazgec = new QPushButton(QStringLiteral("&Vazgeç"), &dlg);
        vazgec->setObjectName(QStringLiteral("btnVazgec"));
        h->addWidget(tamam);
        h->addWidget(vazgec);
        v->addLayout(h);
        connect(tamam, &QPushButton::clicked, &dlg, &QDialog::accept);
        connect(vazgec, &QPushButton::clicked, &dlg, &QDialog::reject);
        // "Vazgeç" gives up: the window is not used without an address.
        if (dlg.exec() != QDialog::Accepted)
            return false;
        const QString adres = e->text().trimmed();
        if (!gecerli(adres)) {
            Tools::MessageDialog(QStringLiteral("Uyarı"), QStringLiteral("Girdiğiniz mail adresi geçersizdir. Tekrar deneyin"));
            continue;
        }
        TEczaneParametreleriService servis;
        std::unique_ptr<TEczaneParametreleri> yeni = servis.LoadParametre();
        yeni->EMail = adres;
        servis.SaveParametre(*yeni);
        TAppManager::GetInstance().EczaneParametreleriniYukle();
        // The main window sends the pharmacy's customer information again.
        TIniFile(Tools::CusInfoIniFile())
            .WriteString(QStringLiteral("Config"), QStringLiteral("Gonderildi_1"), QStringLiteral("0"));
        return true;
    }
}

void TFEBelgeYonetimi::ListeyiYukle(TListe aListe)
{
    QList<QVariantList> satirlar;
    QStringList alanlar;
    if (aListe == lEFaturaGelen) {
        alanlar = {QStringLiteral("UUID"), QStringLiteral("Senaryo"), QStringLiteral("Tarih"),
                   QStringLiteral("Gönderen Firma"), QStringLiteral("Durum"), QStringLiteral("Senaryo "),
                   QStringLiteral("Fatura No"), QStringLiteral("Fatura Tipi"), QStringLiteral("Tutar")};
        TEBelgeService servis;
        for (const TEBelgeDto &d : servis.GetFaturaListByDate(QDateTime(FBas[aListe]->Date(), QTime(0, 0)),
                                                              QDateTime(FBit[aListe]->Date(), QTime(0, 0))))
            satirlar << QVariantList{d.UUID, int(d.Senaryo), d.Tarih, d.GondericiFirma, d.DurumAciklama,
                                     d.Senaryo == efsTicariFatura ? QStringLiteral("TICARI FATURA") : QStringLiteral("TEMEL FATURA"),
                                     d.FaturaNo, d.FaturaTipi, d.ToplamTutar};
    } else {
        const bool gonderildi = !GonderilecekMi(aListe);
        const QDateTime bas = gonderildi ? QDateTime(FBas[aListe]->Date(), QTime(0, 0)) : QDateTime();
        const QDateTime bit = gonderildi ? QDateTime(FBit[aListe]->Date(), QTime(0, 0)) : QDateTime();
        TResmiFaturaService resmi;
        TFaturaService fatura;
        alanlar = {QStringLiteral("Id"), QStringLiteral("EBelgeFaturaTipi"), QStringLiteral("UUID"),
                   QStringLiteral("SenaryoKodu"), QStringLiteral("Iptal"), QStringLiteral("TutarMudahaleEdilsin"),
                   QStringLiteral("Tarih"),
                   QStringLiteral("Fiş No"), QStringLiteral("Fatura Tipi"), QStringLiteral("Cari Kodu"),
                   QStringLiteral("Cari Adı"), QStringLiteral("Kdv Top."), QStringLiteral("Genel Top.")};
        // The amount switch only where the list carries it (e-invoices).
        auto ortak = [](const TEBelgeBaseDto &d, int aSenaryo, const QVariant &aTutarMudahale) {
            return QVariantList{d.Id,       int(d.EBelgeFaturaTipi), d.UUID,     aSenaryo, d.Iptal,     aTutarMudahale,
                                d.Tarih,    d.FisNo,                 d.EBelgeFaturaTipiName, d.CariKodu, d.CariAdi,
                                d.KdvToplam, d.GenelToplam};
        };
        if (EArsivMi(aListe)) {
            alanlar << QStringLiteral("Gönd. Şekli") << QStringLiteral("E-Mail");
            for (const TEBelgeArsivDto &d : EBelgeTools::GetEArsivList(resmi, fatura, gonderildi, bas, bit))
                satirlar << (ortak(d, 0, QVariant()) << d.GonderimSekliName << d.EMail);
        } else {
            alanlar << QStringLiteral("Senaryo") << QStringLiteral("Durum");
            for (const TEBelgeFaturaDto &d : EBelgeTools::GetEFaturaList(resmi, fatura, gonderildi, bas, bit))
                satirlar << (ortak(d, int(d.Senaryo), d.TutarMudahaleEdilsin) << d.SenaryoName << d.Durum);
        }
    }
    TGridModel *m = FModeller[aListe];
    m->Open(std::make_unique<TMemoryRowSource>(TMemoryRowSource::FieldsNamed(alanlar, true), satirlar));
    const int gizli = aListe == lEFaturaGelen ? gTarih : oTarih;
    for (int c = 0; c < gizli; ++c)
        m->Column(c).Visible = false;
    for (int c = 0; c < alanlar.size(); ++c)
        if (alanlar[c].endsWith(QStringLiteral("Top.")) || alanlar[c] == QStringLiteral("Tutar"))
            m->Column(c).DisplayFormat = QStringLiteral(",0.00");
    if (FGridler[aListe]->DataSource() != m)
        FGridler[aListe]->SetDataSource(m);
    else
        FGridler[aListe]->ApplyColumnProperties();
}

int TFEBelgeYonetimi::OdakSatir() const
{
    const TListe l = GorunenListe();
    const QModelIndex i = FGridler[l]->currentIndex();
    return FModeller[l]->Active() && i.isValid() && i.row() < FModeller[l]->rowCount() ? i.row() : -1;
}

void TFEBelgeYonetimi::btnHareketinYeriClick()
{
    const TListe l = GorunenListe();
    const int r = OdakSatir();
    if (l == lEFaturaGelen || r < 0 || FModeller[l]->Value(r, oId).toInt() < 1)
        return;
    TBStringList degerler;
    degerler.SetValue(QStringLiteral("ID"), QString::number(FModeller[l]->Value(r, oId).toInt()));
    switch (TEBelgeFaturaTipi(FModeller[l]->Value(r, oFaturaTipi).toInt())) {
    case ebftIade: FormMenuHelper::HareketinYeriniGoster(this, sftAlisIadeFaturasi, degerler); break;
    case ebftSahis: FormMenuHelper::ResmiFaturaYeriniGoster(this, rftipSahis, degerler); break;
    default: FormMenuHelper::ResmiFaturaYeriniGoster(this, rftipKurum, degerler); break;
    }
}

void TFEBelgeYonetimi::btnFaturaOwnerClick()
{
    const TListe l = GorunenListe();
    const int r = OdakSatir();
    if (l == lEFaturaGelen || r < 0 || TEBelgeFaturaTipi(FModeller[l]->Value(r, oFaturaTipi).toInt()) != ebftIade)
        return;
    const int id = FModeller[l]->Value(r, oId).toInt();
    TFaturaService servis;
    if (!servis.GetByIdRefreshed(id))
        throw Exception(QStringLiteral("Fatura Bulunamadı!"));
    servis.Load(id);
    TFRepoHareket::Execute(QStringLiteral("TFFaturaOwnerIade"), this, 0, true, true,
                           {{QStringLiteral("FaturaServicePointer"), quintptr(&servis)}}, fskModal);
}

QList<int> TFEBelgeYonetimi::SeciliSatirlar(TListe aListe) const
{
    return FModeller[aListe]->MarkedRows();
}

void TFEBelgeYonetimi::btnSelectAllClick()
{
    const TListe l = GorunenListe();
    if (l == lEArsivGonderilen)
        return;
    for (int r = 0; r < FModeller[l]->rowCount(); ++r)
        FModeller[l]->SetMarked(r, true);
}

void TFEBelgeYonetimi::btnUnSelectAllClick()
{
    const TListe l = GorunenListe();
    if (l == lEArsivGonderilen)
        return;
    for (int r : FModeller[l]->MarkedRows())
        FModeller[l]->SetMarked(r, false);
}

void TFEBelgeYonetimi::btnGonderClick()
{
    const TListe l = FPageControl->currentIndex() == 1 ? lEArsivGonderilecek : lEFaturaGonderilecek;
    const auto yenile = qScopeGuard([this, l] { ListeyiYukle(l); });
    TGridModel *m = FModeller[l];
    const QList<int> secili = SeciliSatirlar(l);
    if (secili.isEmpty()) {
        Tools::MessageDialog(QStringLiteral("Uyarı"), QStringLiteral("Gönderilecek faturayı SPACE tuşu ile seçmelisiniz."));
        return;
    }
    if (!Tools::ConfirmationDialog(QStringLiteral("Onay"),
                                   QStringLiteral("Seçili faturalar gönderilecektir.Devam etmek istiyor musunuz?"), mbNo))
        return;
    QList<TEBelgeGonderimSatiri> satirlar;
    for (int r : secili) {
        TEBelgeGonderimSatiri s{m->Value(r, oId).toInt(), TEBelgeFaturaTipi(m->Value(r, oFaturaTipi).toInt()),
                                m->Value(r, oFisNo).toString(), m->Value(r, oTarih).toDateTime(), std::nullopt};
        if (const QVariant t = m->Value(r, oTutarMudahale); t.isValid() && !t.isNull())
            s.TutarMudahaleEdilsin = t.toBool();
        satirlar << s;
    }
    const TEntegratorAyarlari ayar = EBelgePencereAraclari::EntegratorAyarlari();
    if (ayar.Tip == efktKullanilmayacak)
        throw Exception(QStringLiteral("e-Fatura entegratörü seçilmemiş."));
    const QString klasor = UblGoruntu::GeciciKlasor();
    const bool earsiv = l == lEArsivGonderilecek;
    // An invoice too old for a day code gets the series the user types in the
    // series dialog, asked on the GUI thread while the run waits for it; the
    // rows are numbered one after another, each after the one before is stored.
    const EBelgeTools::TSeriNoSor dialog = *EBelgeTools::SeriNoUret;
    const THookRegistration seriSor = EBelgeTools::SeriNoUret.Install(
        [this, dialog](const QDateTime &aTarih) -> std::optional<QString> {
            if (!dialog)
                return std::nullopt;
            if (QThread::currentThread() == thread())
                return dialog(aTarih);
            // Nobody to ask (an unattended run), or the window's thread no
            // longer answers: no series, the row is left with its message.
            if (!Tools::Interaction().IsAttended() || Tools::ProgramThreadWaiting())
                return std::nullopt;
            std::optional<QString> seri;
            QMetaObject::invokeMethod(
                this, [&] { seri = dialog(aTarih); }, Qt::BlockingQueuedConnection);
            return seri;
        });
    TEBelgeGonderimSonucu sonuc;
    TDBConnection::GetInstance().RunInWorker(
        QStringLiteral("e-Belge Gönderimi"), QStringLiteral("Belge gönderiliyor. Lütfen Bekleyiniz.."), int(satirlar.size()),
        true, [&](TDataConnection &aBaglanti, IProgress &aIlerleme) {
            kalmora::orm::ObjectManager manager(aBaglanti.Orm());
            std::shared_ptr<const TProgramParametreleri> p = TProgramParametreleriService(manager).LoadParametre();
            std::shared_ptr<const TEczaneParametreleri> e = TEczaneParametreleriService(manager).LoadParametre();
            const std::unique_ptr<IEBelgeEntegratoru> entegrator = EntegratorOlustur(ayar);
            entegrator->Durduruldu = [&aIlerleme] { return aIlerleme.Aborted(); };
            sonuc = TEBelgeGonderimi::Gonder(aBaglanti.Orm(), *entegrator, p, e, earsiv, satirlar, klasor,
                                             QDate::currentDate(),
                                             [&](int aSira, const QString &aMetin) { aIlerleme.Update(aSira, aMetin); },
                                             [&aIlerleme] { return aIlerleme.Aborted(); },
                                             // Shown as they come (on the GUI thread, the run waiting for the answer).
                                             [](const QString &aBaslik, const QString &aMetin) {
                                                 Tools::MessageDialog(aBaslik, aMetin);
                                             });
        });
    if (sonuc.Gonderilen > 0)
        Tools::Interaction().Notify({QStringLiteral("Success"),
                                     sonuc.Gonderilen == 1 ? QStringLiteral("Fatura Gönderildi.")
                                                           : QStringLiteral("%1 Fatura Gönderildi.").arg(sonuc.Gonderilen),
                                     TNotification::SuccessRgb, 3, 80});
}

void TFEBelgeYonetimi::btnOnizlemeClick()
{
    const TListe l = GorunenListe();
    TGridModel *m = FModeller[l];
    const int r = FGridler[l]->currentIndex().isValid() ? FGridler[l]->currentIndex().row() : (m->rowCount() ? 0 : -1);
    if (r < 0)
        return;
    const QString klasor = UblGoruntu::GeciciKlasor();
    if (l == lEFaturaGelen) {
        const QString uuid = m->Value(r, gUUID).toString();
        QByteArray belge;
        EBelgePencereAraclari::EntegratordeCalistir(windowTitle(), [&](IEBelgeEntegratoru &e) { belge = e.GelenFaturaGetir(uuid); });
        if (belge.isEmpty())
            return;
        // The UUID is the integrator's; only its own characters make the file name.
        QString ad = uuid;
        ad.remove(QRegularExpression(QStringLiteral("[^A-Za-z0-9-]")));
        const QString dosya = klasor + ad + QStringLiteral(".xml");
        QSaveFile f(dosya);
        if (!f.open(QIODevice::WriteOnly) || f.write(belge) != belge.size() || !f.commit())
            throw Exception(QStringLiteral("Belge yazılamadı: ") + dosya);
        UblGoruntu::GomuluSablonuYaz(dosya);
        TFUblShow::Execute(this, {{QStringLiteral("FileName"), dosya},
                                  {QStringLiteral("UUID"), uuid},
                                  {QStringLiteral("Senaryo"), m->Value(r, gSenaryo).toInt()},
                                  {QStringLiteral("Tarih"), m->Value(r, gTarih)},
                                  {QStringLiteral("BelgeTipi"), int(ebtEFatura)},
                                  {QStringLiteral("IsTest"), false},
                                  {QStringLiteral("IsIptal"), false}});
        return;
    }
    // The document fresh from the database, in its own service: an issued
    // invoice or a purchase return.
    const int id = m->Value(r, oId).toInt();
    const TEBelgeFaturaTipi faturaTipi = TEBelgeFaturaTipi(m->Value(r, oFaturaTipi).toInt());
    const TEBelgeTipi belgeTipi = EArsivMi(l) ? ebtEArsiv : ebtEFatura;
    TResmiFaturaService servis;
    TFaturaService faturaServisi;
    bool gonderildi = false, iptal = false;
    QDateTime tarih;
    QString numara, uuid;
    TResmiFaturaKurumTipi kurumTipi = rfktipHepsi;
    if (faturaTipi == ebftIade) {
        const TFatura *f = faturaServisi.GetByIdRefreshed(id);
        if (!f || f->FisTipi() != sftAlisIadeFaturasi)
            throw Exception(QStringLiteral("Fatura Bulunamadı!"));
        faturaServisi.Load(id);
        f = faturaServisi.Entity();
        gonderildi = f->EBelgeGonderildi();
        iptal = f->IsIptal();
        tarih = f->Tarih();
        uuid = f->EBelgeUUID();
        if (gonderildi)
            numara = f->No();
    } else {
        const TResmiFatura *f = servis.GetByIdRefreshed(id);
        if (!f)
            throw Exception(QStringLiteral("Fatura Bulunamadı!"));
        servis.Load(f->Id());
        f = servis.Entity();
        gonderildi = f->EBelgeGonderildi();
        iptal = f->IsIptal();
        tarih = f->Tarih();
        uuid = f->EBelgeUUID();
        kurumTipi = f->KurumTipi();
        if (gonderildi)
            numara = f->GetEBelgeNo();
    }
    if (!gonderildi) {
        // What the send refuses is not previewed either.
        const TProgramParametreleri *p = TAppManager::GetInstance().ProgramParametreleri();
        const QString kural = TEBelgeGonderimi::TarihKurali(tarih, QDate::currentDate(), p && p->FaturaNosunaGoreSeriNoTakibi);
        if (!kural.isEmpty()) {
            Tools::MessageDialog(QStringLiteral("Uyarı"), kural);
            return;
        }
        numara = EBelgeTools::GetFaturaNo(tarih, belgeTipi, kurumTipi, faturaTipi);
    }
    if (numara.isEmpty())
        return;
    try {
        if (faturaTipi == ebftIade)
            faturaServisi.UblCreate(klasor, numara);
        else
            servis.UblCreate(klasor, numara);
    } catch (const Exception &) {
        Tools::MessageDialog(QStringLiteral("Uyarı"), QStringLiteral("XML Oluşturulamadı!"));
        return;
    }
    TFUblShow::Execute(this, {{QStringLiteral("FileName"), klasor + numara + QStringLiteral(".xml")},
                              {QStringLiteral("UUID"), uuid},
                              {QStringLiteral("BelgeTipi"), int(belgeTipi)},
                              {QStringLiteral("IsTest"), !gonderildi},
                              {QStringLiteral("IsIptal"), iptal}});
}

void TFEBelgeYonetimi::DurumSorgula(TListe aListe)
{
    TGridModel *m = FModeller[aListe];
    QList<int> satirlar = SeciliSatirlar(aListe);
    if (satirlar.isEmpty() && FGridler[aListe]->currentIndex().isValid())
        satirlar << FGridler[aListe]->currentIndex().row();
    const bool gelen = aListe == lEFaturaGelen;
    QStringList uuidler;
    QList<bool> iadeler;
    for (int r : satirlar) {
        uuidler << m->Value(r, gelen ? gUUID : oUUID).toString();
        iadeler << (!gelen && TEBelgeFaturaTipi(m->Value(r, oFaturaTipi).toInt()) == ebftIade);
    }
    QList<TInvoiceStateDto> sonuclar;
    EBelgePencereAraclari::EntegratordeCalistir(windowTitle(), [&](IEBelgeEntegratoru &e) {
        for (const QString &u : uuidler)
            sonuclar << e.Durum(u, gelen);
    });
    TResmiFaturaService resmi;
    TFaturaService iade;
    TEBelgeService gelenler;
    for (int i = 0; i < sonuclar.size(); ++i) {
        const TInvoiceStateDto &s = sonuclar.at(i);
        if (!s.Basarili()) {
            Tools::MessageDialog(QStringLiteral("GIB Portal"), s.ResultDescription);
            continue;
        }
        if (gelen)
            gelenler.UpdateDurumByUUID(uuidler.at(i), s.StatusDescription, s.StatusCode);
        else if (iadeler.at(i)) // a purchase return's state goes on the return invoice
            iade.UpdateEBelgeDurumByUUID(uuidler.at(i), s.StatusDescription, s.StatusCode);
        else
            resmi.UpdateEBelgeDurumByUUID(uuidler.at(i), s.StatusDescription, s.StatusCode);
    }
    ListeyiYukle(aListe);
}

void TFEBelgeYonetimi::btnGelenDurumSorgulaClick()
{
    try {
        DurumSorgula(lEFaturaGelen);
    } catch (const Exception &e) {
        Tools::MessageDialog(QStringLiteral("Uyarı"), e.Message());
    }
}

void TFEBelgeYonetimi::btnGonderilenDurumSorgulaClick()
{
    try {
        DurumSorgula(lEFaturaGonderilen);
    } catch (const Exception &e) {
        Tools::MessageDialog(QStringLiteral("Uyarı"), e.Message());
    }
}

void TFEBelgeYonetimi::btnFaturaSorgulaClick()
{
    try {
        GelenFaturalarKaydet();
        ListeyiYukle(lEFaturaGelen);
    } catch (const Exception &e) {
        Tools::MessageDialog(QStringLiteral("Uyarı"), e.Message());
    }
}

void TFEBelgeYonetimi::GelenFaturalarKaydet()
{
    if (!*GelenFaturaAlici || EBelgePencereAraclari::EntegratorTipi() == efktKullanilmayacak)
        return;
    const TGelenAlici &alici = *GelenFaturaAlici;
    int sayi = 0;
    QStringList hatalar;
    const QDate baslangic = FBas[lEFaturaGelen]->Date();
    TDBConnection::GetInstance().RunInWorker(
        QStringLiteral("Yeni gelen faturalar kontrol ediliyor.. Lütfen Bekleyiniz."), QStringLiteral("Gelen Faturalar Alınıyor.."),
        0, false, [&](TDataConnection &aBaglanti, IProgress &) {
            const std::atomic<bool> dur{false};
            sayi = alici(aBaglanti, baslangic, hatalar, dur);
        });
    if (!hatalar.isEmpty())
        Tools::MessageDialog(QStringLiteral("Error"), hatalar.join(u'\n'));
    if (sayi > 0) {
        FBildirim->setText(QString::number(sayi) + QStringLiteral(" Adet Yeni Gelen Fatura Alındı."));
        FBildirim->setVisible(true);
    }
}
