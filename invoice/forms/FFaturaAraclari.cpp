/*
 * Carries out the tool actions of the invoice window: serial export and import, transfer of lines
 * to other documents, printing, and drug and device tracking. Most line tools turn the marked rows
 * into transient ids and hand them to functions that work on the window's invoice service, which
 * the window shares with all these actions. Actions that add serials or change lines then rebuild
 * the grid from that service, while the transfers open the document they produced. Printing builds
 * datasets from the visible rows, by one of two layouts depending on FisTipi, and keeps them in
 * the window for the preview. Tracking sends through the service, shows the answers as
 * notifications and refreshes the serials.
 */
#include "invoice/forms/FFatura.h"
#include "invoice/forms/FFaturaAlanlari.h"

#include "common/ApplicationExceptions.h"
#include "common/BStringList.h"
#include "common/ToolsDialogs.h"
#include "common/ToolsDocumentKinds.h"
#include "common/ToolsGS1.h"
#include "common/ToolsNumbers.h"
#include "common/widgets/ToolsWindows.h"
#include "data/Cari.h"
#include "data/CariSube.h"
#include "data/EczaneParametreleri.h"
#include "data/Fatura.h"
#include "data/GrupBase.h"
#include "data/ProgramParametreleri.h"
#include "invoice/CariBaseService.h"
#include "ui/FRepoSecim.h"
#include "data/Stok.h"
#include "data/StokFiyat.h"
#include "data/StokHareket.h"
#include "data/StokUrunGrubu.h"
#include "data/YetkiManager.h"
#include "data/SeriMiadHareket.h"
#include "db/DM.h"
#include "stock/ITSIslemleriDto.h"
#include "stock/StokFisKoprusu.h"
#include "stock/forms/PencereAraclari.h"
#include "data/StokGrupServices.h"
#include "data/AppManager.h"
#include "ui/Norvik_cxEntityComboBox.h"
#include "ui/providers/EntityProviders.h"
#include "data/SeriMiad.h"
#include "stock/UTSIslemleriDto.h"
#include "db/SeriBilgileriRaporu.h"
#include "invoice/CariService.h"
#include "stock/StokFisHesaplama.h"
#include "stock/StokTanimla.h"
#include "ui/DevExpressHelpers.h"
#include "ui/FRepoInput.h"
#include "ui/GridModel.h"
#include "ui/GridRowSource.h"
#include "ui/Norvik_Edits.h"
#include "ui/Norvik_InputControlManager.h"
#include "ui/Norvik_cxCurrencyEdit.h"
#include "ui/Norvik_cxDateEdit.h"
#include "ui/Norvik_cxGrid.h"
#include "ui/Norvik_cxSearchButtonEdit.h"
#include "ui/WindowRegistry.h"
#include "ui/providers/SearchButtonProviders.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QScopeGuard>
#include <QToolBar>

#include <cmath>

using kalmora::ui::TDataSetState;
using kalmora::ui::TGridField;
using kalmora::ui::TGridModel;
using kalmora::ui::TNorvik_cxGrid;

using namespace FaturaAlanlari;

// --- line tools -------------------------------------------------------------------------

QStringList TFFatura::SeciliSatirlar() const
{
    // Transient ids are returned instead of row numbers because the callers pass them to functions
    // that look the lines up in the service, not in the grid.
    QStringList ids;
    for (int r : FSatirlar->MarkedRows())
        ids << FSatirlar->Value(r, fTransientId).toString();
    // A marked row without a transient id would add an empty string. Dropping these lets the
    // callers' isEmpty test mean that there is no line to work on: three marked rows, one of them
    // without an id, give two ids.
    ids.removeAll(QString());
    return ids;
}

// Writes the serials of the marked lines to the file named by KareBarkodDosyasi. The service is
// refreshed before FaturaSeriSatirlari collects from it, and an empty selection ends before the
// refresh and before any file is touched.
void TFFatura::SerileriDosyayaKaydet()
{
    const QStringList secili = SeciliSatirlar();
    if (secili.isEmpty()) {
        Tools::MessageDialog(QStringLiteral("Uyarı"), QStringLiteral("Seçili ürün bulunamadı!"));
        return;
    }
    FFaturaService->RefreshStokFisHareket();
    const QString dosya = KareBarkodDosyasi();
    // Creates the target folder together with its missing parents. An existing folder counts as
    // success, so a repeated export takes the same path.
    QDir().mkpath(QFileInfo(dosya).absolutePath());
    KareBarkodDosyasiYaz(dosya, FaturaSeriSatirlari(*FFaturaService, secili));
    Tools::MessageDialog(QStringLiteral("Bilgi"), QStringLiteral("Serileriniz başarıyla ") +
                                                      QDir::toNativeSeparators(dosya) +
                                                      QStringLiteral(" dosyaya kaydedildi!"));
}

// Takes serials from a file into the invoice. Up to the file choice nothing in the invoice has
// changed, so a missing account or an empty path leaves it as it was.
void TFFatura::SerileriDosyadanAl()
{
    if (sbeCari->CurrentItemId() <= 0) {
        Tools::MessageDialog(QStringLiteral("Uyarı"), QStringLiteral("Hesap Ünvanı seçmelisiniz!"));
        return;
    }
    // An open row edit is dropped, not posted, because the grid is rebuilt from the service below.
    // What was typed into that row is lost, even when no file is picked afterwards.
    if (FSatirlar->IsEditing())
        FSatirlar->Cancel();
    // With no DosyaSecici set the path stays empty, which is handled like a cancelled choice.
    const QString dosya = DosyaSecici ? DosyaSecici() : QString();
    if (dosya.isEmpty())
        return;
    const QStringList satirlar = KareBarkodDosyasiOku(dosya);
    // The header on screen goes into the invoice before the serials do, so SerileriFaturayaAl
    // works with the account and other header values the user sees.
    KontrolleriFaturayaYaz();
    const QString reddedilen = SerileriFaturayaAl(*FFaturaService, satirlar);
    // The argument is evaluated before the grid is rebuilt, so the line that had the focus until
    // now gets it again.
    LoadLineList(FocusedLineTransientId());
    // The header values were written to the invoice above, so the controls no longer count as
    // changed.
    InputControlManager()->SetModified(false);
    if (!reddedilen.isEmpty())
        Tools::MessageDialog(QStringLiteral("Bilgi"), QStringLiteral("Aktarılamayan Seriler!\r\n") + reddedilen);
}

// Carries the marked lines and their serials into a return invoice and opens it. The same
// sequence, with other targets, is used by TakasaAktarimi and PerakendeAktarimi, so a change to
// how results are handled probably concerns all three.
void TFFatura::IadeyeAktar()
{
    const QStringList secili = SeciliSatirlar();
    if (secili.isEmpty()) {
        Tools::MessageDialog(QStringLiteral("Uyarı"), QStringLiteral("Seçili ürün bulunamadı!"));
        return;
    }
    if (!Tools::ConfirmationDialog(
            QStringLiteral("Onay"),
            QStringLiteral("Seçili ürünler ve serileri iade faturasına aktarılacaktır.\r\nDevam etmek istiyor musunuz?"),
            mbYes))
        return;
    const TIadeAktarimSonucu s = IadeFaturasinaAktar(*FFaturaService, secili);
    // The outcomes are told apart in this order: no suitable serial gives a message, a result
    // without an id above zero ends silently, and anything else goes on to the new document.
    if (s.UygunSeriYok) {
        Tools::MessageDialog(QStringLiteral("Uyarı"),
                             QStringLiteral("Alış İade Faturasına") + QStringLiteral(" aktarılacak uygun seri bulunamadı!"));
        return;
    }
    if (s.FaturaId <= 0)
        return;
    // Both counts must be above zero for the warning: 3 serials carried and 2 left out warns, 5
    // carried and 0 left out does not. The document is opened either way.
    if (s.AktarilmayanSeri > 0 && s.AktarilanSeri > 0)
        Tools::MessageDialog(QStringLiteral("Uyarı"), QStringLiteral("Alış İade Faturasına bazı seriler aktarılamadı!"));
    // The return is shown by this same window class. The FisTipi parameter is what makes the new
    // window a return and not a purchase.
    TFRepoHareket::Execute<TFFatura>(nullptr, s.FaturaId, false, false,
                                     {QStringLiteral("FisTipi"), int(sftAlisIadeFaturasi)}, fskModal);
}

void TFFatura::TakasaAktarimi()
{
    const QStringList secili = SeciliSatirlar();
    if (secili.isEmpty()) {
        Tools::MessageDialog(QStringLiteral("Uyarı"), QStringLiteral("Seçili ürün bulunamadı!"));
        return;
    }
    // A set TakasCarisiSecici replaces the picker completely. If it returns 0 the picker is not
    // opened as a fallback, and the transfer ends at the check for an id above zero.
    int cariId = TakasCarisiSecici ? TakasCarisiSecici() : 0;
    if (!TakasCarisiSecici) {
        // The picker starts on accounts of type chtEczaneler. Of the selection only the first
        // account is used, and a cancelled or empty one leaves cariId at 0.
        std::shared_ptr<TSelectionResult<int>> r = TFRepoSecim::ExecuteAsSelector(
            QStringLiteral("TFCariSec"), this, {{QStringLiteral("InitialHesapTipi"), int(chtEczaneler)}});
        if (r && r->Result() == FormResultCode::Ok && !r->SelectedItems().isEmpty())
            cariId = r->SelectedItems().first();
    }
    if (cariId <= 0)
        return;
    if (!Tools::ConfirmationDialog(
            QStringLiteral("Onay"),
            QStringLiteral("Seçili ürünler ve serileri takasa aktarılacaktır.\r\nDevam etmek istiyor musunuz?"), mbYes))
        return;
    const TIadeAktarimSonucu s = TakasaAktar(*FFaturaService, secili, cariId);
    if (s.UygunSeriYok) {
        Tools::MessageDialog(QStringLiteral("Uyarı"), QStringLiteral("Takasa") + QStringLiteral(" aktarılacak uygun seri bulunamadı!"));
        return;
    }
    // Set before the id is tested, so after a transfer without a document it holds that result and
    // not the id of an earlier one. The earlier exits, such as a refused question, leave the old
    // value in place.
    SonTakasId = s.FaturaId;
    if (s.FaturaId <= 0)
        return;
    if (s.AktarilmayanSeri > 0 && s.AktarilanSeri > 0)
        Tools::MessageDialog(QStringLiteral("Uyarı"), QStringLiteral("Takasa bazı seriler aktarılamadı!"));
    // The transfer is already done here. Whether the window is registered decides only if the
    // result is shown.
    if (TWindowRegistry::Instance().IsRegistered(QStringLiteral("TFTakas")))
        TFRepoHareket::Execute(QStringLiteral("TFTakas"), nullptr, s.FaturaId, false, false, {}, fskModal);
}

void TFFatura::PerakendeAktarimi()
{
    const QStringList secili = SeciliSatirlar();
    if (secili.isEmpty()) {
        Tools::MessageDialog(QStringLiteral("Uyarı"), QStringLiteral("Seçili ürün bulunamadı!"));
        return;
    }
    if (!Tools::ConfirmationDialog(
            QStringLiteral("Onay"),
            QStringLiteral("Seçili ürünler ve serileri perakendeye aktarılacaktır.\r\nDevam etmek istiyor musunuz?"), mbYes))
        return;
    // Stays 0 when GetPerakendeCari finds an account, and PerakendeyeAktar is then called with 0.
    // Only without such an account does the user pick one, here after the confirmation and not
    // before it as in TakasaAktarimi.
    int cariId = 0;
    if (!FFaturaService->GetPerakendeCari()) {
        std::shared_ptr<TSelectionResult<int>> r = TFRepoSecim::ExecuteAsSelector(
            QStringLiteral("TFCariSec"), this, {{QStringLiteral("InitialHesapTipi"), int(chtGenelGiderler)}});
        // Leaving the picker without a choice ends the action before anything is transferred,
        // since there is no account to put the retail document on.
        if (!r || r->Result() != FormResultCode::Ok || r->SelectedItems().isEmpty())
            return;
        cariId = r->SelectedItems().first();
    }
    const TIadeAktarimSonucu s = PerakendeyeAktar(*FFaturaService, secili, cariId);
    if (s.UygunSeriYok) {
        Tools::MessageDialog(QStringLiteral("Uyarı"), QStringLiteral("Perakendeye") + QStringLiteral(" aktarılacak uygun seri bulunamadı!"));
        return;
    }
    if (s.FaturaId <= 0)
        return;
    if (s.AktarilmayanSeri > 0 && s.AktarilanSeri > 0)
        Tools::MessageDialog(QStringLiteral("Uyarı"), QStringLiteral("Perakende fişine bazı seriler aktarılamadı!"));
    TFRepoHareket::Execute(QStringLiteral("TFPerakendeSatis"), nullptr, s.FaturaId, false, false, {}, fskModal);
}

// --- print ------------------------------------------------------------------------------

void TFFatura::Yazdir(const QString &aTasarim, const QList<TRaporVeriSeti> &aVeriler, const QString &aBaslik)
{
    *FSonBaski = aVeriler;
    // Datasets and design name are stored before the registration check, so SonBaski and
    // SonBaskiTasarimi describe this print even when no preview can be opened.
    FSonBaskiTasarimi = aTasarim;
    const QString sinif = QStringLiteral("TFRaporOnizleme");
    if (!TWindowRegistry::Instance().IsRegistered(sinif)) {
        Tools::MessageDialog(QStringLiteral("Uyarı"), TWindowRegistry::NotRegisteredMessage(sinif));
        return;
    }
    // The preview receives the address of the list held by FSonBaski as a number, not a copy. That
    // list must therefore outlive the preview and must not be replaced while the preview is open.
    std::unique_ptr<QWidget> onizleme =
        TWindowRegistry::Instance().Create(sinif, this,
                                           {{QStringLiteral("RaporBolumAdi"), QStringLiteral("TFFatura")},
                                            {QStringLiteral("RaporTasarimAdi"), aTasarim},
                                            {QStringLiteral("RaporBaslik"), aBaslik},
                                            {QStringLiteral("WhatsappButtonVisible"), false},
                                            {QStringLiteral("DatasetsPointer"), quintptr(FSonBaski.get())}});
    // Ownership passes from the widget pointer to the form pointer: release comes right before the
    // new unique_ptr takes over, so the window has one owner at a time. A widget that is not a
    // TFRepoForm is not shown and is deleted at the end of the method.
    if (auto *form = qobject_cast<TFRepoForm *>(onizleme.get())) {
        onizleme.release();
        TFRepoForm::Execute(std::unique_ptr<TFRepoForm>(form), fskModal);
    }
}

void TFFatura::btnPrintClick()
{
    const TFatura *f = FFaturaService->Entity();
    if (!f || FSatirlar->rowCount() == 0)
        return;
    // The lines as the grid shows them: its filter and its order.
    QList<int> satirlar;
    // Row numbers are collected so that both layouts below can read their own columns through
    // them. With rows 0 to 4 and a filter hiding 1 and 3, the list is 0, 2, 4.
    for (int r = 0; r < FSatirlar->rowCount(); ++r)
        if (!MasterGrid()->isRowHidden(r))
            satirlar << r;
    if (FisTipi() == sftAlisFaturasi) {
        TRaporVeriSeti ust{QStringLiteral("Fatura Bilgileri"), {}, {}};
        for (const char *a : {"DepoUnvani", "FaturaNo", "IrsaliyeNo", "Aciklama"})
            ust.Alanlar << TRaporVeriAlani{QString::fromLatin1(a), QMetaType::QString, 100};
        for (const char *a : {"FaturaTarih", "IrsaliyeTarih"})
            ust.Alanlar << TRaporVeriAlani{QString::fromLatin1(a), QMetaType::QDateTime, 0};
        for (const char *a : {"IskontoToplam", "KdvToplam", "FaturaToplam", "KdvHaricKar"})
            ust.Alanlar << TRaporVeriAlani{QString::fromLatin1(a), QMetaType::Double, 0};
        // The values are matched to the fields by position: four texts, two dates, four amounts.
        // The document number fills both FaturaNo and IrsaliyeNo, and the invoice date fills both
        // date fields. A new field needs its value at the same place.
        ust.Satirlar << QVariantList{sbeCari->CurrentItemText(), edtFisNo->text(), edtFisNo->text(),
                                     edtAciklama->text(), f->Tarih(), f->Tarih(), f->IskontoToplam(), f->KdvToplam(),
                                     f->Toplam(), Tools::FaturaKdvHaricKarlilikHesaplaDto(FFaturaService->GetStokHareketleri())};
        TRaporVeriSeti satir{QStringLiteral("Satır Bilgileri"), {}, {}};
        // The fields before fTransientId are the shown ones, columns 0 to 13, and are exported
        // under their kAlanlar names. Columns 0 and 1 are typed as text and 2 to 13 as numbers, so
        // a text field added after fUrunAdi would need this test changed.
        for (int c = 0; c < fTransientId; ++c)
            satir.Alanlar << TRaporVeriAlani{QString::fromLatin1(kAlanlar[c]),
                                             c <= fUrunAdi ? QMetaType::QString : QMetaType::Double, 0};
        for (int r : std::as_const(satirlar)) {
            QVariantList v;
            for (int c = 0; c < fTransientId; ++c)
                v << FSatirlar->Value(r, c);
            satir.Satirlar << v;
        }
        Yazdir(QStringLiteral("AlisFaturaBasim"), {satir, ust}, QString());
        return;
    }

    // The tests run from left to right, so the user is asked only about a stored return whose date
    // falls under the portal. A yes opens the portal window in place of the print-out, a no goes
    // on to print.
    if (f->Id() > 0 && FFaturaService->isEArsivPortal(f->Tarih())
        && PencereAraclari::EArsivPortalLimitiSorusu(sbeCari->CurrentItemText(),
                                                     TCariBaseService::GetEArsivPortalCariLimit(f->Cari()))) {
        btnEArsivPortalClick();
        return;
    }
    QList<TAlisIadeFaturaGirdisi> girdiler;
    auto dtolar = FFaturaService->GetStokHareketleri();
    for (int r : std::as_const(satirlar)) {
        TAlisIadeFaturaGirdisi g;
        g.UrunAdi = FSatirlar->Value(r, fUrunAdi).toString();
        g.Miktar = FSatirlar->Value(r, fMiktar).toDouble();
        g.MalFazlasi = FSatirlar->Value(r, fMalFazlasi).toDouble();
        g.EczaciKari = FSatirlar->Value(r, fEczaciKari).toDouble();
        g.KdvOrani = FSatirlar->Value(r, fKdvOrani).toDouble();
        g.BrutFiyat = FSatirlar->Value(r, fBrutFiyat).toDouble();
        // Relies on the four discount fields standing next to each other in TAlan: i from 0 to 3
        // reads columns 9 to 12.
        for (int i = 0; i < 4; ++i)
            g.Iskonto[i] = FSatirlar->Value(r, fIskonto1 + i).toDouble();
        TStok *stok = FFaturaService->FindStokById(FSatirlar->Value(r, fStokId).toInt());
        // A line whose product or product group is missing counts as false here, so the
        // calculation still gets an entry for it.
        g.IsItriyat = stok && stok->UrunGrubu() && stok->UrunGrubu()->StokTipi() == stIlacDisi;
        girdiler << g;
    }
    const auto *cari = dynamic_cast<const TCari *>(f->Cari());
    // The cast gives null for an account that is not a TCari, and the option then counts as off.
    // The check of cari has to stay in front of the call.
    const TAlisIadeFaturaBaskisi b =
        AlisIadeFaturaHesapla(girdiler, cari && cari->MalFazlasiKDVAlinsin(), f->Toplam());
    TRaporVeriSeti resmi{QStringLiteral("Resmi Fatura"), {}, {}};
    // Ten text fields, placed between No and Tarihi. Together with the 13 numbers and the closing
    // flag a row has 26 fields, and the value list below must keep exactly this order.
    const QStringList metinler{QStringLiteral("Unvani"), QStringLiteral("Adres1"), QStringLiteral("Adres2"),
                               QStringLiteral("Ilce"), QStringLiteral("Sehir"), QStringLiteral("VergiDairesi"),
                               QStringLiteral("VergiNo"), QStringLiteral("FaturaNo"), QStringLiteral("NetTutarYaziyla"),
                               QStringLiteral("HarUrunAdi")};
    resmi.Alanlar << TRaporVeriAlani{QStringLiteral("No"), QMetaType::Int, 0};
    for (const QString &a : metinler)
        resmi.Alanlar << TRaporVeriAlani{a, QMetaType::QString, 0};
    resmi.Alanlar << TRaporVeriAlani{QStringLiteral("Tarihi"), QMetaType::QDateTime, 0};
    const QStringList sayilar{QStringLiteral("HarMiktar"),       QStringLiteral("HarMalFazlasi"),
                              QStringLiteral("HarEczaciKari"),   QStringLiteral("HarKdvOrani"),
                              QStringLiteral("HarFiyat"),        QStringLiteral("HarBrutFiyat"),
                              QStringLiteral("HarTutar"),        QStringLiteral("HarIskontoOran1"),
                              QStringLiteral("HarIskontoOran2"), QStringLiteral("HarIskontoOran3"),
                              QStringLiteral("HarIskontoOran4"), QStringLiteral("HarKDVTutar"),
                              QStringLiteral("HarKDVTenzili")};
    for (const QString &a : sayilar)
        resmi.Alanlar << TRaporVeriAlani{a, QMetaType::Double, 0};
    resmi.Alanlar << TRaporVeriAlani{QStringLiteral("HarIsItriyat"), QMetaType::Bool, 0};
    const QString yaziyla = Tools::NumberToWord(f->Toplam(), 2, true);
    // The header values are repeated on every row, so the design finds account, address and line
    // in one dataset. The 0.0 after the VAT rate holds the place of HarFiyat; without it the
    // values behind it would each move one field forward.
    for (const TAlisIadeFaturaSatiri &s : b.Satirlar)
        resmi.Satirlar << QVariantList{s.No, sbeCari->CurrentItemText(), edtAdres1->text(), edtAdres2->text(),
                                       edtIlce->text(), edtSehir->text(), edtVergiDairesi->text(),
                                       edtVergiNumarasi->text(), edtFisNo->text(), yaziyla, s.HarUrunAdi, f->Tarih(),
                                       s.HarMiktar, s.HarMalFazlasi, s.HarEczaciKari, s.HarKdvOrani, 0.0,
                                       s.HarBrutFiyat, s.HarTutar, s.HarIskontoOran[0], s.HarIskontoOran[1],
                                       s.HarIskontoOran[2], s.HarIskontoOran[3], s.HarKDVTutar, s.HarKDVTenzili,
                                       s.HarIsItriyat};
    TRaporVeriSeti alt{QStringLiteral("Fatura Tutar"),
                       {{QStringLiteral("Aciklama"), QMetaType::QString, 50}, {QStringLiteral("Tutar"), QMetaType::Double, 0}},
                       {}};
    for (const TAlisIadeFaturaAltBilgi &a : b.AltBilgi)
        alt.Satirlar << QVariantList{a.Aciklama, a.Tutar};
    // The total in words goes out twice: in every row as NetTutarYaziyla and as the title of the
    // preview. The purchase layout passes an empty title.
    Yazdir(QStringLiteral("AlisIadeFaturaBasim"), {resmi, alt}, yaziyla);
}

// --- drug and device tracking ---------------------------------------------------------

namespace {
void Bildir(const QString &aBaslik, const QString &aMetin, unsigned aRgb)
{
    TNotification n;
    n.Title = aBaslik;
    n.Text = aMetin;
    n.Rgb = aRgb;
    n.TimeOut = 3;
    Tools::Interaction().Notify(n);
}

// The notification of a device-tracking message by its type ("UTS BILGI", …).
void UtsMesajiniBildir(const TMSJ &aMesaj, const QString &aBilgiBasligi = QStringLiteral("UTS BILGI"))
{
    // Any type other than error and warning is shown as information, and only that branch uses
    // aBilgiBasligi.
    if (aMesaj.TIP == mtUtsHata)
        Bildir(QStringLiteral("UTS HATA"), aMesaj.MET, TNotification::ErrorRgb);
    else if (aMesaj.TIP == mtUtsUyari)
        Bildir(QStringLiteral("UTS UYARI"), aMesaj.MET, TNotification::WarningRgb);
    else
        Bildir(aBilgiBasligi, aMesaj.MET, TNotification::InfoRgb);
}
} // namespace

void TFFatura::btnItsOnayClick()
{
    ItsBildir(false);
}

void TFFatura::btnItsIptalClick()
{
    ItsBildir(true);
}

// Shared by both drug tracking buttons; aIptal picks the direction for the count, the texts and
// the sending. Each check that can end the action comes before the notification is sent.
void TFFatura::ItsBildir(bool aIptal)
{
    TFatura *f = FFaturaService->Entity();
    if (!f || f->Id() <= 0) {
        Tools::MessageDialog(QStringLiteral("Hata"), QStringLiteral("Kaydedilmemiş Fatura ITS İşlemi Yapılamaz!"));
        return;
    }
    // The class name in front is needed: a plain call would reach this window's own override,
    // which calls ItsBildir again without end. It runs for cancellations too, and before the packs
    // are counted, so that the count includes what was still unsaved.
    TFRepoStokHareket::btnItsOnayClick(); // unsaved changes of the lines or serials
    const QString islem = aIptal ? QStringLiteral("İptal") : QStringLiteral("Onay");
    // Nothing to send: said at once, no question first.
    if (FFaturaService->ItsBildirilecekPaketSayisi(aIptal) == 0) {
        Tools::MessageDialog(QStringLiteral("Uyarı"),
                             aIptal ? QStringLiteral("Faturada İTS bildirimi iptal edilecek karekodlu ürün yok.")
                                    : QStringLiteral("Faturada İTS'ye bildirilecek karekodlu ürün yok."));
        return;
    }
    const auto *cari = dynamic_cast<const TCari *>(f->Cari());
    const QString soru = (cari ? cari->HesapUnvani() : QString()) + QStringLiteral(",\r\ncarisine ait faturanın İTS ")
        + islem + QStringLiteral(" işlemi yapılacaktır.\r\n\r\nONAYLIYOR MUSUNUZ ?");
    if (!Tools::ConfirmationDialog(QStringLiteral("Onay"), soru, mbYes))
        return;
    // The notified flags change whatever the outcome.
    const auto yenile = qScopeGuard([this] {
        // Set up only after the yes, so a refused question refreshes nothing. From here on it runs
        // on every way out, including a null result or an exception, and after the notifications
        // below.
        SeriHareketleriniYenile();
        UpdateSummaryDisplay();
    });
    const std::unique_ptr<TITSIslemleriDto> dto = FFaturaService->FaturaITSBildir(aIptal);
    if (!dto)
        return;
    // The failed operation is tested first. Otherwise a failure that left ErrorCount at 0 would be
    // reported as a success.
    if (dto->OperationFailed)
        Bildir(QStringLiteral("İTS İletişim Hatası"), dto->ExceptionMsg, TNotification::ErrorRgb);
    else if (dto->ErrorCount == 0)
        Bildir(QStringLiteral("İTS ") + islem + QStringLiteral(" Bildirimi Başarılı!"), f->No(),
               TNotification::SuccessRgb);
    else
        ItsSonucunuGoster(*dto);
}

// Sends the device notifications and goes through the answers item by item. A refused item can be
// sent a second time against a notification picked by the user.
void TFFatura::NotifyUts(bool aCancel)
{
    // Stands before the try block, so the serials and totals are refreshed after errors and aborts
    // as well.
    const auto yenile = qScopeGuard([this] {
        SeriHareketleriniYenile();
        UpdateSummaryDisplay();
    });
    try {
        std::unique_ptr<TUTSIslemleriDto> dto = FFaturaService->TakipKoprusu().GetUtsIslemleriDto(aCancel);
        // The answers come back inside the same dto: UtsBildir is given it by reference, and the
        // loop reads each item's ResultDto.
        FFaturaService->UtsBildir(*dto, aCancel);
        for (const auto &item : dto->SeriItemsDtoList) {
            if (!item->ResultDto || item->ResultDto->MSJList.empty())
                continue;
            const TMSJ &mesaj = *item->ResultDto->MSJList.front();
            // Only the first message of an item decides. Information, warnings and an error with
            // this one code are just shown; any other error leads to the picker below.
            if (mesaj.TIP != mtUtsHata || mesaj.KOD == QLatin1String("UTS-H171")) {
                UtsMesajiniBildir(mesaj);
                continue;
            }
            // Refused: the receipt may go against a giving notification the user picks.
            const QString verme = TakipSonuclari::UtsAlmaBildirimiSec(this, *item->ResultDto);
            // With nothing picked the item is left as it is and the loop goes on with the next
            // one.
            if (verme.isEmpty())
                continue;
            const IUTSService::TResult sonuc =
                FFaturaService->UtsAlmaBildirByVermeBildirimId(*item, verme, dto->FisBilgiDto->KurumNumarasi);
            // The answer to the second attempt is only shown, whatever its type. The picker is not
            // offered again for the same item.
            if (sonuc && !sonuc->MSJList.empty())
                UtsMesajiniBildir(*sonuc->MSJList.front(), QStringLiteral("UTS  BILGI"));
        }
    } catch (const EAbort &) {
        // An abort goes on to the caller without a notification. This handler has to stay ahead of
        // the general one, which would show it as an error.
        throw;
    } catch (const Exception &e) {
        Bildir(QStringLiteral("UTS Hata"), e.Message(), TNotification::ErrorRgb);
    }
}

void TFFatura::btnAlmakIstemiyorumClick()
{
    if (!Tools::ConfirmationDialog(QStringLiteral("Onay"),
                                   QStringLiteral("Üts almak istemiyorum bildirimi yapılacaktır. Onaylıyor musunuz?"),
                                   mbNo))
        return;
    try {
        // The loop goes over one result per answer. Null results and those without messages are
        // skipped, and of the others the first message is shown.
        for (const IUTSService::TResult &sonuc : FFaturaService->FaturaAlmakIstemiyorumBildir())
            if (sonuc && !sonuc->MSJList.empty())
                UtsMesajiniBildir(*sonuc->MSJList.front());
    } catch (const EAbort &) {
        throw;
    } catch (const Exception &e) {
        Bildir(QStringLiteral("UTS Hata"), e.Message(), TNotification::ErrorRgb);
    }
}

void TFFatura::btnUtsLotGirisClick()
{
    const QString tid = FocusedLineTransientId();
    const QString pencere = FisTipi() == sftAlisIadeFaturasi ? QStringLiteral("TFTopluUtsCikis")
                                                             : QStringLiteral("TFTopluUtsGiris");
    // Without a focused line or a registered window the click does nothing and shows no message.
    if (tid.isEmpty() || !TWindowRegistry::Instance().IsRegistered(pencere))
        return;
    // The lot window works on this invoice's own service, passed as a number. The cast to
    // TStokFisServiceCore comes first because the receiver must turn the number back into exactly
    // the type it was made from; a pointer to a derived class can hold a different address.
    TFRepoHareket::Execute(pencere, this, 0, false, false,
                           TFormParameters{{QStringLiteral("StokHarTransID"), tid},
                                           {QStringLiteral("OwnerStokFisTipi"), int(FisTipi())},
                                           {QStringLiteral("StokFisServicePointer"),
                                            quintptr(static_cast<TStokFisServiceCore *>(FFaturaService.get()))}},
                           fskModal);
    // The lot window may have changed lines in the shared service, so the grid is read again and
    // the same line focused.
    LoadLineList(tid);
}

// --- serial list print-out and serials from stock -------------------------------------

void TFFatura::SeriBilgileriYazdir()
{
    const QStringList secili = SeciliSatirlar();
    if (secili.isEmpty()) {
        Tools::MessageDialog(QStringLiteral("Uyarı"), QStringLiteral("Seçili ürün bulunamadı!"));
        return;
    }
    FFaturaService->RefreshStokFisHareket();
    // From the invoice only the account title in kurum is filled, and only when the account is a
    // TCari. hasta is handed over as constructed.
    TRaporHastaDto hasta;
    TRaporKurumDto kurum;
    if (const auto *cari = dynamic_cast<const TCari *>(FFaturaService->Entity()->Cari()))
        kurum.HesapUnvani = cari->HesapUnvani();
    *FSonBaski = TSeriBilgileriRaporu::VeriSetleri(FaturaSeriBilgileri(*FFaturaService, secili), &hasta, &kurum);
    // This print does not go through Yazdir, so the datasets and the design name are stored here
    // for SonBaski and SonBaskiTasarimi.
    FSonBaskiTasarimi = TSeriBilgileriRaporu::TasarimAdi();
    PencereAraclari::RaporOnizle(this, *FSonBaski,
                                 {{QStringLiteral("RaporBolumAdi"), TSeriBilgileriRaporu::Bolum()},
                                  {QStringLiteral("RaporTasarimAdi"), TSeriBilgileriRaporu::TasarimAdi()}});
}

void TFFatura::SeriEkle()
{
    const QString tid = FocusedLineTransientId();
    TStokHareket *satir = tid.isEmpty() ? nullptr : FFaturaService->FindStokHareketByTransientId(tid);
    // With no focused line, no matching line in the service or no product on it, there is nothing
    // to choose a special entry by, so a row is typed.
    if (!satir || !satir->Stok()) {
        btnSeriNewClick(QStringLiteral("btnSeriNew"));
        return;
    }
    const QList<TSeriMiadHareket *> mevcut = satir->SeriMiadHareketleri().Items();
    // Checked before any of the entry ways below. The count includes the serial about to be added:
    // Miktar 10 and MalFazlasi 2 with 11 serials present passes 12 and 12, with 12 present it
    // passes 12 and 13.
    StokSeriMiktarKontrol(satir->Miktar() + satir->MalFazlasi(), double(mevcut.size() + 1));
    // Tested before the document type, so a device line on a return also goes to the lot window
    // and not to the stock picker.
    if (satir->Stok()->Uts() && TDM::IsUtsReadyToUse()) {
        btnUtsLotGirisClick();
        return;
    }
    const QString secici = QStringLiteral("TFStokSeriSec");
    if (FisTipi() != sftAlisIadeFaturasi || !TWindowRegistry::Instance().IsRegistered(secici)) {
        btnSeriNewClick(QStringLiteral("btnSeriNew"));
        return;
    }
    const std::shared_ptr<TSelectionResult<int>> secim = SatirSerisiSec(this, *satir);
    if (!secim || secim->Result() != 1) {
        // Nothing picked: a row to type the serial into.
        SeriGrid()->setFocus();
        kalmora::ui::TDevExpressGridProperties::AppendRecord(SeriGrid(), true, true);
        return;
    }
    // The serials are added once, before the loop starts; the loop only shows the messages that
    // come back. The grid is reloaded afterwards even if some serials gave an error.
    for (const QString &hata : SecilenSerileriEkle(*FFaturaService, tid, secim->SelectedItems()))
        Tools::MessageDialog(QStringLiteral("Hata"), hata);
    LoadLineList(tid);
}

bool TFFatura::RafTakip()
{
    const TEczaneParametreleri *p = TAppManager::GetInstance().EczaneParametreleri();
    // Parameters that are not available count as shelves not in use.
    return p && p->RafTakip;
}
