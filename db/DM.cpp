/*
 * Gives the program's windows one shared object that mostly hands work on: the chat server, the
 * sell-out posting and the release check run in three helpers it owns, and the data corrections in
 * short-lived ones. Notifications all pass through one method, which keeps a single pending click
 * callback. Designs travel from the built-in stores to the design table through one routine, which
 * looks up its table factory at call time. The address list has one parser and one import loop,
 * used both by the windowed update in a worker thread and by the import on a caller's manager.
 */
#include "db/DM.h"

#include "common/Interaction.h"
#include "common/ToolsDialogs.h"
#include "common/ToolsText.h"
#include "data/AdresIslemleri.h"
#include "data/AppManager.h"
#include "data/EczaneParametreleri.h"
#include "db/ChatServer.h"
#include "db/DBConnectionChecks.h"
#include "db/LorealPosting.h"
#include "db/ReleaseCheck.h"
#include "db/VeriDuzeltme.h"
#include "db/DatabaseObjects.h"
#include "db/TeshisKodlari.h"
#include "db/UpgradeCodeSteps.h"
#include "db/connection/DBConnection.h"
#include "platform/orm/ObjectManager.h"

#include <QFile>

const QString TDM::AdresListesiAdi = QStringLiteral("UlkeSehirIlceSemtMahalle");
const QString TDM::AdresListesiDosyasi = QStringLiteral("UlkeSehirIlceSemtMahalle.txt");

namespace {


const QColor kInfoColor = QColor::fromRgb(TNotification::InfoRgb);
const QColor kSuccessColor = QColor::fromRgb(TNotification::SuccessRgb);
const QColor kErrorColor = QColor::fromRgb(TNotification::ErrorRgb);
const QColor kWarningColor = QColor::fromRgb(TNotification::WarningRgb);
// Used for information, error and warning pop-ups; a success pop-up gets its height from the
// caller.
constexpr int kDefaultHeight = 80;

} // namespace

TDM::TDM(QObject *aParent)
    : QObject(aParent),
      FGenel(QStringLiteral("mxsGenel")),
      FDokumler(QStringLiteral("mxsDokumler")),
      FRaporlar(QStringLiteral("mxsRaporlar"))
{
    FChatServer = std::make_unique<TChatServer>();
    FLorealPosting = std::make_unique<TLorealPosting>(TLorealSettings::FromProgramSettings());
    FReleaseCheck = std::make_unique<TReleaseCheck>();
    // Needs FChatServer, so it runs after the helpers are made. The result is dropped: a false
    // here does not keep the module from being made.
    ActivateChatServer();
}

TDM::~TDM()
{
    // The posting's thread and the release download end before the rest goes.
    FReleaseCheck.reset();
    FLorealPosting.reset();
    // The chat window is deleted last, after the server. Its QPointer is null if the window has
    // already been destroyed, and deleting null does nothing.
    FChatServer.reset();
    delete FSharedUserChat.data();
}

int TDM::ExeDBVersion() { return TDBConnection::ExeDBVersion; }

bool TDM::ActivateChatServer() { return FChatServer->ActivateChatServer(); }

QTimer *TDM::TimerLoreal() const { return FLorealPosting->TimerLoreal(); }

void TDM::CheckNewReleases(bool aForceCheck, bool aShowNotifications)
{
    FReleaseCheck->CheckNewReleases(aForceCheck, aShowNotifications);
}

void TDM::SeriAdediniStokAdedineAta(TStok *aStok, TStokUrunGrubu *aUrunGrubu)
{
    // Each correction runs on a temporary made for that call, so the module keeps nothing from one
    // correction to the next.
    TVeriDuzeltme().SeriAdediniStokAdedineAta(aStok, aUrunGrubu);
}

bool TDM::ReceteliSatistanOlusanHataliCKBHareketleriDuzeltme()
{
    return TVeriDuzeltme().ReceteliSatistanOlusanHataliCKBHareketleriDuzeltme();
}

bool TDM::HKPFarkindanOlusanHataliCKBHareketleriniDuzeltme()
{
    return TVeriDuzeltme().HKPFarkindanOlusanHataliCKBHareketleriniDuzeltme();
}

void TDM::SeriBilgileriYazdir(const QList<TRaporSeriMiadDto> &aSeriler, const TRaporHastaDto *aHasta,
                              const TRaporKurumDto *aKurum)
{
    TSeriBilgileriRaporu::SeriBilgileriYazdir(aSeriler, aHasta, aKurum);
}

bool TDM::IsUtsReadyToUse()
{
    const TEczaneParametreleri *p = TAppManager::GetInstance().EczaneParametreleri();
    // With no pharmacy parameters loaded the pointer is null and the answer is false.
    return p && !Tools::IsEmpty(p->UTSToken);
}

// --- notifications -----------------------------------------------------------

void TDM::ShowNotification(const QString &aTitle, const QString &aMessage, const QColor &aColor, int aTimeOut,
                           int aHeight, TFuncOfNotificationClick aOnClick)
{
    // Replaces the earlier callback even when the new one is empty: after a pop-up with a callback
    // and then one without, a click on either runs nothing.
    FNotificationClick = std::move(aOnClick);
    TNotification n;
    n.Title = aTitle;
    n.Text = aMessage;
    // rgb() sets the top byte to 0xFF for opaque; the mask removes it, so 0xFF112233 becomes
    // 0x112233.
    n.Rgb = aColor.rgb() & 0xFFFFFF;
    n.TimeOut = aTimeOut;
    n.Height = aHeight;
    // A pop-up can outlive this module. The QPointer turns null when the module is destroyed, and
    // a late click then does nothing.
    n.OnClick = [self = QPointer<TDM>(this)] {
        if (self)
            self->NotificationClicked();
    };
    Tools::Interaction().Notify(n);
}

void TDM::ShowInfoNotification(const QString &aTitle, const QString &aHint, int aTimeOut,
                               TFuncOfNotificationClick aOnClick)
{
    ShowNotification(aTitle, aHint, kInfoColor, aTimeOut, kDefaultHeight, std::move(aOnClick));
}

void TDM::ShowSuccessNotification(const QString &aTitle, const QString &aHint, int aTimeOut, int aHeight,
                                  TFuncOfNotificationClick aOnClick)
{
    ShowNotification(aTitle, aHint, kSuccessColor, aTimeOut, aHeight, std::move(aOnClick));
}

void TDM::ShowErrorNotification(const QString &aTitle, const QString &aHint, int aTimeOut,
                                TFuncOfNotificationClick aOnClick)
{
    ShowNotification(aTitle, aHint, kErrorColor, aTimeOut, kDefaultHeight, std::move(aOnClick));
}

void TDM::ShowWarningNotification(const QString &aTitle, const QString &aHint, int aTimeOut,
                                  TFuncOfNotificationClick aOnClick)
{
    ShowNotification(aTitle, aHint, kWarningColor, aTimeOut, kDefaultHeight, std::move(aOnClick));
}

void TDM::NotificationClicked()
{
    // Cleared before it runs: the callback may show a further notification.
    TFuncOfNotificationClick callback = std::move(FNotificationClick);
    // A moved-from std::function is left in an unspecified state, so it is emptied explicitly;
    // otherwise a second click might run something.
    FNotificationClick = nullptr;
    if (callback)
        callback();
}

// --- chat window ---------------------------------------------------------------

QObject *TDM::GetSharedChatForm(bool aShowWhenNotShown, bool aBringToTop, const QVariantList &aValues)
{
    // The pointer clears itself when the window is destroyed, so the next call makes a new one.
    // aValues reach only a window being made; an existing one is presented without them.
    if (!FSharedUserChat) {
        if (!ChatFormFactory->Create)
            return nullptr;
        FSharedUserChat = ChatFormFactory->Create(this, aValues);
        if (!FSharedUserChat)
            return nullptr;
    }
    if (ChatFormFactory->Present)
        ChatFormFactory->Present(FSharedUserChat, aShowWhenNotShown, aBringToTop);
    return FSharedUserChat;
}

// --- stored designs ------------------------------------------------------------------

bool TDM::StoreDesign(const TStoredFiles &aStore, const QString &aSection, bool aOverwrite, const QString &aDesign,
                      kalmora::orm::Connection *aConnection)
{
    // False has several causes that the caller cannot tell apart: no factory or table yet, a
    // design already present without overwrite, or no stored content.
    if (!*RaporTasarimDeposuFactory)
        return false;
    const std::unique_ptr<IRaporTasarimDeposu> deposu = (*RaporTasarimDeposuFactory)(aConnection);
    if (!deposu)
        return false;
    if (!aOverwrite && deposu->GetByAdi(aSection, aDesign))
        return false;
    // Designs that the program does not carry yet are left out.
    const std::optional<QByteArray> content = aStore.Content(aSection + u'.' + aDesign);
    if (!content)
        return false;
    deposu->SetRaporTasarim(aSection, aDesign, *content);
    return true;
}

void TDM::StoreReportDesignsToDatabase(bool aOverwrite)
{
    if (!TAppManager::GetInstance().IsRunningFromLocalDrive())
        return;
    for (const QString &item : ReportDesigns::RaporTasarimlari()) {
        // The section and name split here are joined again with a dot in StoreDesign to find the
        // content. Its result is ignored, so one skipped design does not stop the others.
        const auto [bolum, ad] = ReportDesigns::BolumVeAd(item);
        StoreDesign(FRaporlar, bolum, aOverwrite, ad);
    }
}

void TDM::StoreFormReportDesignsToDatabase(bool aOverwrite)
{
    if (!TAppManager::GetInstance().IsRunningFromLocalDrive())
        return;
    // Every document design, also the two that older databases received
    // through an upgrade step only: a new database gets them too.
    for (const QString &item : ReportDesigns::DokumTasarimlari()) {
        const auto [bolum, ad] = ReportDesigns::BolumVeAd(item);
        StoreDesign(FDokumler, bolum, aOverwrite, ad);
    }
}

bool TDM::StoreDesignsToDatabase(const QString &aSection, const QString &aDesign, kalmora::orm::Connection *aConnection)
{
    const QString item = aSection + u'.' + aDesign;
    // The report store comes first and wins if both hold the key. The message below is only for a
    // key in neither store; a design that is found but not written gives false without it.
    for (const TStoredFiles *store : {&FRaporlar, &FDokumler}) {
        if (store->Contains(item))
            return StoreDesign(*store, aSection, true, aDesign, aConnection);
    }
    Tools::MessageDialog(QStringLiteral("Uyarı"), u'[' + item + QStringLiteral("] Bulunamadı!"));
    return false;
}

// --- address data import ---------------------------------------------------------------

QStringList TDM::AdresSatirlari(const QByteArray &aContent)
{
    QString text = QString::fromUtf8(aContent);
    // A mark left in place would become part of the first line's country code.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList lines = text.split(u'\n');
    // "a\nb\n" splits into "a", "b" and an empty string; dropping the last leaves two lines. Only
    // one is dropped, so blank lines elsewhere stay and count in the progress positions. Empty
    // content gives an empty list.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast(); // the line end of the last line
    return lines;
}

void TDM::AdresListesiniIsle(TUlkeSehirIlceSemtMahalleService &aService, const QStringList &aLines,
                             const std::function<void(int, const QString &)> &aProgress)
{
    // These keep their values from line to line, so a short line leaves the city or district of an
    // earlier one in place.
    QString kod, ulke, sehirKod, sehir, ilce;
    QString sonUlkeAdi, sonSehirAdi, sonIlceAdi;
    TUlke *sonUlke = nullptr;
    TSehir *sonSehir = nullptr;
    TUlke *sehirUlkesi = nullptr; // the country the last city was added under
    TSehir *ilceSehri = nullptr;  // the city the last district was added under
    for (int i = 0; i < aLines.size(); ++i) {
        // The order is country code, country, city code, city, district. Empty fields are dropped
        // and later ones move left, so only the count decides what is read: "X,Y,,Z" gives three
        // fields and sets just the country.
        const QStringList f = aLines.at(i).split(u',', Qt::SkipEmptyParts);
        if (f.size() > 1) {
            kod = f.at(0);
            ulke = f.at(1);
        }
        if (f.size() > 3) {
            sehirKod = f.at(2);
            sehir = f.at(3);
        }
        if (f.size() > 4)
            ilce = f.at(4);
        if (aProgress)
            aProgress(i + 1, QStringLiteral("Adres Kayıtları Oluşturuluyor... (%1.%2.%3)").arg(ulke, sehir, ilce));

        if (!Tools::IsEmpty(ulke)) {
            // The service is asked only when the name differs from the last country's, so a run of
            // lines for one country does not repeat the call.
            if (ulke != sonUlkeAdi)
                sonUlke = aService.UlkeEkle(kod, ulke, true);
            sonUlkeAdi = sonUlke->Aciklama();
        }
        // A city needs a country and a district a city; a malformed line
        // without them adds nothing below. Names repeat under different
        // parents ("MERKEZ" in every city): a line that names the whole path
        // adds its city or district also when only the parent is new.
        if (!Tools::IsEmpty(sehir) && sonUlke) {
            // The field count matters when only the country changes: after "1,A,10,B,C", the line
            // "2,Z" still has B in sehir, and B must not be added under Z.
            if (sehir != sonSehirAdi || (f.size() > 3 && sonUlke != sehirUlkesi)) {
                sonSehir = aService.SehirEkle(sonUlke, sehirKod, sehir, true);
                sehirUlkesi = sonUlke;
            }
            sonSehirAdi = sonSehir->Aciklama();
        }
        if (!Tools::IsEmpty(ilce) && sonSehir) {
            // After "1,A,10,B,D", the line "1,A,11,E,D" has the same district name but a new city,
            // so the parent comparison is what gets D added under E.
            if (ilce != sonIlceAdi || (f.size() > 4 && sonSehir != ilceSehri)) {
                sonIlceAdi = aService.IlceEkle(sonSehir, ilce, true)->Aciklama();
                ilceSehri = sonSehir;
            }
        }
    }
}

void TDM::UlkeSehirMahalleSemtBilgileriniGuncelle()
{
    const QString fileName = TAppManager::GetInstance().DataPath() + AdresListesiDosyasi;
    FGenel.SaveToFile(AdresListesiAdi, fileName);
    QFile file(fileName);
    // If the file cannot be opened, the update ends here with no message and nothing imported.
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QStringList lines = AdresSatirlari(file.readAll());
    file.close();

    // In a worker thread on a connection of its own: the window stays responsive.
    const QString baslik = QStringLiteral("Adres Kayıtları Oluşturuluyor...");
    // The lambda holds the lines by reference, so this relies on RunInWorker returning only after
    // the work has ended.
    TDBConnection::GetInstance().RunInWorker(
        baslik, baslik, int(lines.size()), false, [&lines](TDataConnection &aConnection, IProgress &aProgress) {
            // The service is declared after the manager it works on and is therefore destroyed
            // before it.
            kalmora::orm::ObjectManager manager(aConnection.Orm(), true);
            TUlkeSehirIlceSemtMahalleService service(manager);
            AdresListesiniIsle(service, lines,
                               [&aProgress](int aPosition, const QString &aText) { aProgress.Update(aPosition, aText); });
        });
    // An exception from the worker skips both this message and the removal of the file.
    Tools::MessageDialog(QStringLiteral("Başarılı!"), QStringLiteral("Adres güncelleme tamamlandı."));
    QFile::remove(fileName);
}

bool TDM::AdresVerileriniAktar(kalmora::orm::ObjectManager &aManager, const std::function<void(int, int)> &aIlerleme)
{
    // Read straight from the store, with no file written in between.
    const std::optional<QByteArray> content = FGenel.Content(AdresListesiAdi);
    if (!content)
        return false;
    // Works on the caller's manager, and this method commits nothing itself; completing or undoing
    // the import is left to the caller.
    TUlkeSehirIlceSemtMahalleService service(aManager);
    const QStringList satirlar = AdresSatirlari(*content);
    AdresListesiniIsle(service, satirlar, [&](int aSatir, const QString &) {
        if (aIlerleme)
            aIlerleme(aSatir, int(satirlar.size()));
    });
    // Tells that the list was found, not that rows were added: a list without lines also gives
    // true.
    return true;
}
