/*
 * Sends one message text to a list of accounts and keeps report rows of what was sent.
 * ListeyeGonder is the full path: a first worker runs Basla and then CollectSmsNumber per row,
 * which fills FSmsList and FNumaralar and writes rows in state sdNone under FGeciciId; after the
 * questions a second worker runs BatchGonder, which hands the list to the gateway and then updates
 * or deletes those rows. Giving up before the gateway call deletes them by the same id.
 * DurumlariGuncelle later brings the gateway's delivery states into the rows.
 */
#include "main/SmsGonderimi.h"

#include "common/ApplicationExceptions.h"
#include "common/Interaction.h"
#include "common/ToolsDialogs.h"
#include "common/ToolsNumbers.h"
#include "data/CariBase.h"
#include "data/SmsReport.h"
#include "data/SmsService.h"
#include "db/connection/DBConnection.h"
#include "platform/orm/ObjectManager.h"
#include "prescription/CariKartSorgu.h"

#include <QCoreApplication>
#include <QLocale>
#include <QSet>
#include <QThread>

namespace {

const TSmsGonderimi::TAliciListesiKaynagi &aliciListesiKaynagi()
{
    return *TSmsGonderimi::AliciListesiKaynagiHook;
}

// A report row's number: "0" and ten digits.
QString RaporNumarasi(const QString &aUluslararasi) { return aUluslararasi.mid(1); }

// Years up to 1900 count as no date and give an empty text, as an invalid date does.
QString KisaTarih(const QDateTime &aTarih)
{
    return aTarih.isValid() && aTarih.date().year() > 1900 ? aTarih.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

} // namespace

TSmsGonderimi::TSmsGonderimi(TSmsHesabi aHesap, TSmsFirmaTipi aFirmaTipi)
    : FHesap(std::move(aHesap)), FFirmaTipi(aFirmaTipi), FReportService(std::make_unique<TSmsReportService>())
{
}

TSmsGonderimi::TSmsGonderimi(TSmsGonderimi &&) noexcept = default;
TSmsGonderimi::~TSmsGonderimi() = default;

const TSmsGonderimi::TAliciListesiKaynagi &TSmsGonderimi::AliciListesiKaynagi() { return aliciListesiKaynagi(); }

TSmsGonderimi::THesapDurumu TSmsGonderimi::HesapSor()
{
    THesapDurumu durum;
    const THesapSorucu &sorucu = *HesapSorucuHook;
    // Without an account source, or when it gives no account, the default result goes back and the
    // gateway is not asked for the credit.
    if (!sorucu)
        return durum;
    const std::optional<TSmsHesabi> hesap = sorucu();
    if (!hesap)
        return durum;
    durum.Hesap = *hesap;
    durum.Kontor = Kontor(durum.Hesap);
    return durum;
}

int TSmsGonderimi::Kontor(const TSmsHesabi &aHesap)
{
    const QCoreApplication *app = QCoreApplication::instance();
    // Off the application's main thread, or with no application object, the gateway is called
    // directly, since the progress display belongs to the main thread. The other path reads kontor
    // right after RunJob and so depends on the job having ended by then.
    if (!app || QThread::currentThread() != app->thread())
        return SmsTools::GetKontorMo(aHesap.User, aHesap.Pass);
    int kontor = 0;
    Tools::Interaction().RunJob(QStringLiteral("SMS"), QStringLiteral("Kontör miktarı okunuyor..."), 0, false,
                                [&](IProgress &) { kontor = SmsTools::GetKontorMo(aHesap.User, aHesap.Pass); });
    return kontor;
}

// Swaps the sender's report service for one on the worker's connection as long as the scope lives.
// The destructor puts the old one back, also when an exception leaves the worker.
class TSmsGonderimi::TBaglantiKapsami {
public:
    TBaglantiKapsami(TSmsGonderimi &aGonderim, TDataConnection &aConnection)
        : FGonderim(aGonderim), FManager(aConnection.Orm(), true), FEski(std::move(aGonderim.FReportService))
    {
        // Made in the body, because it needs FManager built and the old service already moved to
        // FEski.
        FGonderim.FReportService = std::make_unique<TSmsReportService>(FManager);
    }
    // The assignment destroys the worker's service here, while the FManager it was built on still
    // exists; members are destroyed only after this body.
    ~TBaglantiKapsami() { FGonderim.FReportService = std::move(FEski); }
    // Lets go of what the last row loaded and saved: each save flushes
    // every held object, so a batch would grow quadratic.
    void Bosalt()
    {
        FGonderim.FReportService->New();
        FManager.Clear();
    }
    TBaglantiKapsami(const TBaglantiKapsami &) = delete;
    TBaglantiKapsami &operator=(const TBaglantiKapsami &) = delete;

private:
    TSmsGonderimi &FGonderim;
    kalmora::orm::ObjectManager FManager;
    std::unique_ptr<TSmsReportService> FEski;
};

QStringList TSmsGonderimi::IptalListesiOku(const TSmsHesabi &aHesap)
{
    QStringList liste = SmsTools::SMS_GetMo2(aHesap.User, aHesap.Pass, QStringLiteral("RED"));
    // The JSON gateway gives no opt-outs; the SmsApi gateway of the same
    // account keeps the answers sent to the opt-out short number. An address
    // set but unusable (plain http) is said so, not passed over in silence.
    if (!SmsTools::Ayarlar().SmsApiAdresi.trimmed().isEmpty())
        liste += SmsTools::SMS_GetMo(aHesap.User, aHesap.Bayi, aHesap.Pass, QStringLiteral("RED"));
    // The two answers are joined without removing repeats; CollectSmsNumber just looks for a
    // match, so a repeat changes nothing there.
    return liste;
}

// Has to run before the first CollectSmsNumber: it sets the text, the opt-outs and the id that the
// rows are written with, and empties what an earlier send collected.
void TSmsGonderimi::Basla(const QString &aMesaj)
{
    FMesaj = aMesaj;
    FIptalListesi = IptalListesiOku(FHesap);
    FNumaralar.clear();
    FSmsList.clear();
    FTekrarSayisi = 0;
    // The whole id: the rows of this send are found by it afterwards.
    FGeciciId = SmsTools::GeciciGonderimId();
}

// Gives the number in international form, or an empty text when it is no mobile number. Everything
// but the digits 0 to 9 is dropped first, so blanks, brackets and a leading plus do not matter.
// "0532 000 00 00" becomes 05320000000, loses its 0 and ends as 905320000000.
QString TSmsGonderimi::UluslararasiNumara(const QString &aTelefon)
{
    QString rakamlar;
    for (const QChar c : aTelefon)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            rakamlar += c;
    // The length test comes first, as at() needs ten digits. Counted from the right, the tenth
    // digit must be the 5 of a mobile number, whatever prefix stands before it.
    if (rakamlar.size() < 10 || rakamlar.at(rakamlar.size() - 10) != QLatin1Char('5'))
        return {};
    // Ten digits get the 0 so that they pass the same test as the eleven-digit form; it is taken
    // off again below.
    if (rakamlar.size() == 10)
        rakamlar.prepend(QLatin1Char('0'));
    const bool gecerli = (rakamlar.size() == 11 && rakamlar.startsWith(QLatin1Char('0')))
                         || (rakamlar.size() == 12 && rakamlar.startsWith(QLatin1Char('9')));
    if (!gecerli)
        return {};
    if (rakamlar.startsWith(QLatin1Char('0')))
        rakamlar.remove(0, 1);
    if (!rakamlar.startsWith(QLatin1String("90")))
        rakamlar.prepend(QLatin1String("90"));
    return rakamlar;
}

// Adds one number to the batch if it passes in turn the selection, the opt-outs, the format, the
// repeat check and the template. Of the numbers left out, only repeats are counted.
void TSmsGonderimi::CollectSmsNumber(bool aSecili, const QString &aTelefon, const TGenelMesajGonderimDto &aSatir)
{
    if (!aSecili)
        return;
    const QString gecerli = SmsTools::GetValidPhone(aTelefon);
    // Both sides go through GetValidPhone, so the comparison does not depend on how each was
    // written.
    for (const QString &iptal : FIptalListesi)
        if (SmsTools::GetValidPhone(iptal) == gecerli)
            return;
    const QString numara = UluslararasiNumara(aTelefon);
    if (numara.isEmpty())
        return;
    // Compared in international form, so 0532 and 532 spellings of one number count as a repeat.
    // ListeyeGonder asks about the count before sending.
    if (FNumaralar.contains(numara)) {
        ++FTekrarSayisi;
        return;
    }
    TCariBase *cari = nullptr;
    // Also fills cari, which the report row below needs. An empty text means no account was found,
    // and the number is left out.
    const QString metin = FillSmsTemplate(aSatir, cari);
    if (metin.isEmpty())
        return;
    // The gateway gets the text as converted by TurkToEnglishStr, while the report row keeps the
    // unconverted one.
    FSmsList.append({numara, SmsTools::TurkToEnglishStr(metin)});
    FNumaralar << numara;
    // One failing row must not stop the batch; the number still goes.
    try {
        FReportService->New();
        TSmsReport *rapor = FReportService->Entity();
        rapor->SetCari(cari);
        rapor->SetUnvani(aSatir.HesapUnvani);
        rapor->SetTarih(QDateTime::currentDateTime());
        // This id, the state sdNone and the firm type are what the later deletes and the update
        // find the rows by; a row saved without them would be missed.
        rapor->SetTimerId(FGeciciId);
        // Rows hold the number without the leading 9: 905320000000 is stored as 05320000000.
        rapor->SetGsm(RaporNumarasi(numara));
        rapor->SetDurum(sdNone);
        rapor->SetSmsIcerik(metin);
        rapor->SetFirmaTipi(qint16(FFirmaTipi));
        FReportService->Save();
    } catch (const std::exception &e) {
        qWarning().noquote() << "SMS rapor satırı yazılamadı:" << RaporNumarasi(numara) << e.what();
    }
}

// Debit minus credit, rounded to two places: 150.25 against 100 gives 50.25, and a larger credit
// gives a negative balance.
double TSmsGonderimi::Bakiye(kalmora::orm::ObjectManager &aManager, int aCariId)
{
    double borc = 0;
    double alacak = 0;
    CariKartSorgu::GetBorcAlacak(aManager, aCariId, borc, alacak, {}, {}, true);
    return Tools::RoundDecimal(borc - alacak, 2);
}

// Marks in the text have the form ["UNVANI"], brackets and quotes included. A mark whose value is
// empty disappears from the text.
QString TSmsGonderimi::SablonuDoldur(const QString &aMesaj, const QString &aUnvani, const TSmsCariBilgisi &aBilgi,
                                     double aBakiye)
{
    const auto yer = [](const char *aAd) { return QStringLiteral("[\"%1\"]").arg(QLatin1String(aAd)); };
    QString metin = aMesaj;
    metin.replace(yer("UNVANI"), aUnvani);
    metin.replace(yer("DOGUM_TAR"), KisaTarih(aBilgi.DogumTarihi));
    metin.replace(yer("EVLILIK_TAR"), KisaTarih(aBilgi.EvlilikTarihi));
    metin.replace(yer("OZEL_TAR"), KisaTarih(aBilgi.OzelTarih));
    // Turkish format with two decimals: 1234.5 is written as 1.234,50.
    metin.replace(yer("BAKIYE"), QLocale(QLocale::Turkish, QLocale::Turkey).toString(aBakiye, 'f', 2));
    metin.replace(yer("OZELGRUP1"), aBilgi.OzelG1);
    metin.replace(yer("OZELGRUP2"), aBilgi.OzelG2);
    metin.replace(yer("OZELGRUP3"), aBilgi.OzelG3);
    return metin;
}

QString TSmsGonderimi::FillSmsTemplate(const TGenelMesajGonderimDto &aSatir, TCariBase *&aCari)
{
    // Cleared first, so the early returns leave no account of an earlier row with the caller.
    aCari = nullptr;
    if (aSatir.HiddenCariGrubuId <= 0)
        return {};
    TSmsCariBilgisi bilgi;
    aCari = FReportService->GetCariInfo(TCariGrubu(aSatir.HiddenCariGrubuId), aSatir.HiddenCariId, bilgi);
    if (!aCari)
        return {};
    QString mesaj = FMesaj;
    if (IlacYaz)
        mesaj.replace(QLatin1String("[\"ILACADI\"]"), aSatir.IlacAdi)
            .replace(QLatin1String("[\"ILAC_BIT_TARIH\"]"), KisaTarih(aSatir.IlacBitimTarihi));
    const QLatin1String bakiyeYeri("[\"BAKIYE\"]");
    // The mark is replaced by a plain "0" before SablonuDoldur sees it, which would write "0,00".
    if (!BakiyeYaz)
        return SablonuDoldur(mesaj.replace(bakiyeYeri, QLatin1String("0")), aSatir.HesapUnvani, bilgi, 0)
               + SmsTools::GetAbortMessage();
    // The balance is queried only when the message has the mark, which spares one query per row
    // otherwise.
    const double bakiye = mesaj.contains(bakiyeYeri) ? Bakiye(FReportService->ObjectManager(), aCari->Id()) : 0;
    return SablonuDoldur(mesaj, aSatir.HesapUnvani, bilgi, bakiye) + SmsTools::GetAbortMessage();
}

// Hands the collected list to the gateway and settles the report rows by its answer. A stop gives
// an empty result and is told apart from a failure by aDurduruldu.
TSmsGonderimSonucu TSmsGonderimi::BatchGonder(const IProgress *aIlerleme, bool *aDurduruldu)
{
    const auto durdu = [&] {
        // Without a progress object, as from SendSmsBatch, the send cannot be stopped.
        if (!aIlerleme || !aIlerleme->Aborted())
            return false;
        FReportService->DeleteSmsReport(FFirmaTipi, FGeciciId, sdNone);
        if (aDurduruldu)
            *aDurduruldu = true;
        return true;
    };
    if (durdu())
        return {};
    FGonderen = SmsTools::GetSenderNameMo(FHesap.User, FHesap.Pass);
    // The last moment a stop holds: once the gateway has the batch, the
    // rows follow what it did.
    if (durdu())
        return {};
    const TSmsGonderimSonucu sonuc = SmsTools::SmsGonder(FHesap.User, FHesap.Pass, FGonderen, FSmsList, FIptalListesi);
    // Nothing went out, so no row of this send may remain.
    if (sonuc.Error || sonuc.Gonderilenler.isEmpty()) {
        FReportService->DeleteSmsReport(FFirmaTipi, FGeciciId, sdNone);
        return sonuc;
    }
    // Opted-out numbers and those the credit did not cover, in the form the rows hold; the
    // international form would match no row.
    QStringList gitmeyenler;
    for (const QList<TSmsDto> *liste : {&sonuc.IptalEdenler, &sonuc.KontorYetmeyen})
        for (const TSmsDto &sms : *liste)
            gitmeyenler << RaporNumarasi(sms.PhoneNumber);
    // The refused rows have to go before the update, which addresses the rows still in state
    // sdNone. In the other order the refused numbers would be marked as waiting for delivery.
    FReportService->DeleteSmsReport(FFirmaTipi, FGeciciId, sdNone, gitmeyenler);
    FReportService->UpdateSmsReport(QDateTime::currentDateTime(), sonuc.MessageId, sdBeklemede, FFirmaTipi, FGeciciId,
                                    sdNone);
    return sonuc;
}

void TSmsGonderimi::SonucuBildir(const TSmsGonderimSonucu &aSonuc)
{
    // A failed or empty send shows nothing here; the caller sees it in the result.
    if (aSonuc.Error || aSonuc.Gonderilenler.isEmpty())
        return;
    QString mesaj = QStringLiteral("Sms Mesajları gönderildi.");
    if (!aSonuc.KontorYetmeyen.isEmpty()) {
        QStringList numaralar;
        for (const TSmsDto &sms : aSonuc.KontorYetmeyen)
            numaralar << RaporNumarasi(sms.PhoneNumber);
        mesaj += QStringLiteral("\r\nKontör yetmediği için %1 numaraya gönderilmedi: %2")
                     .arg(numaralar.size())
                     .arg(numaralar.join(QStringLiteral(", ")));
    }
    Tools::MessageDialog(QStringLiteral("Bilgi"), mesaj);
}

// For callers that have run Basla and CollectSmsNumber themselves; it asks no questions about
// repeats or credit.
TSmsGonderimSonucu TSmsGonderimi::SendSmsBatch()
{
    const TSmsGonderimSonucu sonuc = BatchGonder();
    SonucuBildir(sonuc);
    return sonuc;
}

// Checks in a fixed order and stops at the first problem, so one warning at most is shown. The
// returned value names the input concerned.
TSmsGonderimi::TGirdiHatasi TSmsGonderimi::GirdiKontrol(const QString &aMesaj, int aKontor, bool aNumaraSecili,
                                                         bool aListeVar)
{
    const auto uyari = [](TGirdiHatasi aHata, const QString &aMetin) {
        Tools::MessageDialog(QStringLiteral("Uyarı"), aMetin);
        return aHata;
    };
    if (aMesaj.trimmed().isEmpty())
        return uyari(TGirdiHatasi::Mesaj, QStringLiteral("SMS gönderimi için mesaj girilmemiş!"));
    if (aKontor <= 0)
        return uyari(TGirdiHatasi::Kontor, QStringLiteral("SMS gönderimi için yeterli kontörünüz yok!"));
    if (!aNumaraSecili)
        return uyari(TGirdiHatasi::Numara,
                     QStringLiteral("SMS gönderimi için Gönderilecek Cep numarasını seçmelisiniz!"));
    if (!aListeVar)
        return uyari(TGirdiHatasi::Liste, QStringLiteral("SMS listesinde kayıt mevcut değil!"));
    return TGirdiHatasi::Yok;
}

// Returns true only when at least one message went out. Each way of giving up before the gateway
// call removes the rows written so far.
bool TSmsGonderimi::ListeyeGonder(const QString &aMesaj, const QList<TGenelMesajGonderimDto> &aListe, bool aCep1,
                                  bool aCep2, int aKontor)
{
    if (!Tools::ConfirmationDialog(QStringLiteral("Onay"),
                                   QStringLiteral("SMS numarası boş olan ve/veya hatalı kayıtlara SMS "
                                                  "gönderilemeyecektir.\r\nOnaylıyor musunuz?"),
                                   mbNo))
        return false;
    // The opt-outs read, the numbers collected and their rows written in a
    // worker; a stop (or an error) takes back the rows written so far.
    bool durduruldu = false;
    const QString baslik = QStringLiteral("Cep telefonları kontrol ediliyor. Lütfen bekleyiniz ...");
    TDBConnection::GetInstance().RunInWorker(
        baslik, baslik, int(aListe.size()), true, [&](TDataConnection &aConnection, IProgress &aIlerleme) {
            TBaglantiKapsami kapsam(*this, aConnection);
            const auto geriAl = [this] {
                // The opt-out request in Basla can throw before an id is set; on a first send
                // there is then nothing to delete.
                if (!FGeciciId.isEmpty())
                    FReportService->DeleteSmsReport(FFirmaTipi, FGeciciId, sdNone);
            };
            try {
                Basla(aMesaj);
                for (int i = 0; i < aListe.size() && !durduruldu; ++i) {
                    if (aIlerleme.Aborted()) {
                        durduruldu = true;
                        break;
                    }
                    // A copy, so SatirHazirla can complete the row without changing the caller's
                    // list.
                    TGenelMesajGonderimDto satir = aListe.at(i);
                    aIlerleme.Update(i + 1, satir.HesapUnvani);
                    if (SatirHazirla)
                        SatirHazirla(FReportService->ObjectManager(), i, satir);
                    CollectSmsNumber(aCep1, satir.Telefon, satir);
                    // The same text in both phone fields would otherwise count as a repeat and
                    // raise a needless question.
                    if (satir.Telefon1 != satir.Telefon)
                        CollectSmsNumber(aCep2, satir.Telefon1, satir);
                    kapsam.Bosalt();
                }
            } catch (...) {
                // Still inside the scope of kapsam, so the delete runs over the worker's
                // connection. The exception then goes on to RunInWorker.
                geriAl();
                throw;
            }
            if (durduruldu)
                geriAl();
        });
    if (durduruldu)
        return false;
    // A number enters FNumaralar before its row is written, so an empty list also means there are
    // no rows to take back.
    if (FNumaralar.isEmpty()) {
        Tools::MessageDialog(QStringLiteral("Uyarı"), QStringLiteral("GSM numarası geçerli olan kayıt mevcut değil!"));
        return false;
    }
    // Declining a question leaves no rows of a send that never happened.
    const auto vazgec = [this] {
        // The first worker's scope has ended, so this is the original report service again; it
        // finds the rows by their id.
        FReportService->DeleteSmsReport(FFirmaTipi, FGeciciId, sdNone);
        return false;
    };
    if (FTekrarSayisi > 0
        && !Tools::ConfirmationDialog(QStringLiteral("Onay"),
                                      QStringLiteral("%1 adet GSM numarasına, tekrarlı kayıt olduğu için "
                                                     "gönderilmeyecektir!\r\nDevam etmek istiyor musunuz?")
                                          .arg(FTekrarSayisi),
                                      mbNo))
        return vazgec();
    const int k = int(FNumaralar.size());
    // With 50 numbers and a credit of 30 the question says that 30 of the 50 will be sent. The
    // list is not shortened here: the numbers left without credit come back in KontorYetmeyen, and
    // BatchGonder drops their rows.
    if (aKontor < k
        && !Tools::ConfirmationDialog(QStringLiteral("Onay"),
                                      QStringLiteral("Kontör miktarınız yeterli olmadığı için,\r\n%1 adet GSM "
                                                     "numarasından %2 adedine\r\nSMS gönderilecektir.\r\nDevam "
                                                     "etmek istiyor musunuz?")
                                          .arg(k)
                                          .arg(aKontor),
                                      mbNo))
        return vazgec();
    TSmsGonderimSonucu sonuc;
    TDBConnection::GetInstance().RunInWorker(
        QStringLiteral("SMS Gönderimi"), QStringLiteral("SMS mesajları gönderiliyor. Lütfen bekleyiniz ..."), 0, true,
        [&](TDataConnection &aConnection, IProgress &aIlerleme) {
            TBaglantiKapsami kapsam(*this, aConnection);
            // durduruldu is still false here, because a stop in the first worker has already
            // returned. BatchGonder sets it if this worker is stopped in time.
            sonuc = BatchGonder(&aIlerleme, &durduruldu);
        });
    if (durduruldu)
        return false;
    SonucuBildir(sonuc);
    return !sonuc.Error && !sonuc.Gonderilenler.isEmpty();
}

// Asks the gateway for the states of one send and returns how many rows changed. A failed query
// gives 0 as well, so only aHata tells it from a send without news.
int TSmsGonderimi::DurumlariGuncelle(const TSmsHesabi &aHesap, int aFirmaTipi, const QString &aTimerId,
                                     TSmsReportService &aService, bool *aHata)
{
    const int satirSayisi = aService.CountWithCriteria(kalmora::orm::Prop(QStringLiteral("TimerId")) == aTimerId);
    bool hata = false;
    // The number of rows is passed as the expected count, raised to 1 when there are none.
    const QStringList satirlar =
        SmsTools::GetQueryMo(aHesap.User, aHesap.Bayi, aHesap.Pass, aTimerId, std::max(satirSayisi, 1), hata);
    if (aHata)
        *aHata = hata;
    if (hata)
        return 0;
    int degisen = 0;
    for (const QString &satir : satirlar) {
        // "<send id> <number> <state>"; the send id may not hold blanks, the number does not.
        const qsizetype son = satir.lastIndexOf(QLatin1Char(' '));
        // Split from the right, because the send id may hold blanks. "12 05320000000 2" has its
        // last blank at 14 and the one before at 2, which gives the number 05320000000 and the
        // state 2, sdGonderildi.
        const qsizetype orta = satir.lastIndexOf(QLatin1Char(' '), son - 1);
        if (son < 0 || orta < 0)
            continue;
        const QString numara = satir.mid(orta + 1, son - orta - 1);
        TSmsDurum durum;
        // A state that is not a number reads as 0 and, like other unlisted values, skips the line
        // without touching a row.
        switch (satir.mid(son + 1).toInt()) {
        case 1: durum = sdBeklemede; break;
        case 2: durum = sdGonderildi; break;
        case 3: durum = sdIletilmedi; break;
        default: continue;
        }
        TSmsReport *rapor = aService.FindSmsByTimerId(aFirmaTipi, aTimerId, numara);
        if (!rapor)
            continue;
        // The send's rows were moved by a statement: the held object is read again.
        aService.Refresh(rapor);
        // Compared after the refresh, so a row already in this state is neither saved nor counted,
        // even when the answer names it twice.
        if (rapor->Durum() == durum)
            continue;
        rapor->SetDurum(durum);
        aService.Save(rapor);
        ++degisen;
    }
    return degisen;
}
