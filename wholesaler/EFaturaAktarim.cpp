/*
 * Imports a wholesaler's stored e-invoice rows into the program's invoices, and return invoices
 * from a file. Aktar takes the rows one at a time: it finds the wholesaler's account, parses the
 * row's XML, then imports the matching invoice or carries out its cancellation, and sends the ITS
 * and UTS notices when they are switched on. Each invoice gets its own TFaturaService, so little
 * more than the result, the expiry list and the remembered price answer passes from one row to the
 * next. Most failures are noted against the invoice number and the run goes on, while a missing
 * wholesaler account ends it.
 */
#include "wholesaler/EFaturaAktarim.h"

#include "common/ApplicationExceptions.h"
#include "common/Interaction.h"
#include "common/UnattendedScope.h"
#include "common/Tools.h"
#include "data/EFatura.h"
#include "data/EFaturaDepo.h"
#include "data/EFaturaDepoService.h"
#include "data/EFaturaService.h"
#include "data/Fatura.h"
#include "data/Stok.h"
#include "invoice/FaturaService.h"
#include "stock/ITSIslemleriDto.h"
#include "stock/StokFisKoprusu.h"
#include "stock/UTSIslemleriDto.h"
#include "wholesaler/EFaturaParser.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace {

// The row's XML in a short-lived file, removed when it goes.
class TGeciciXml {
public:
    // The parsers load from a path, so the bytes go to disk first. The QFile is local and closes
    // when the constructor ends, so the content is complete before a parser opens it.
    explicit TGeciciXml(const QByteArray &aXml)
    {
        QDir().mkpath(TempXmlPath());
        FYol = TempXmlPath() + Tools::GenerateFilename(QStringLiteral(".xml"));
        QFile f(FYol);
        if (!f.open(QIODevice::WriteOnly) || f.write(aXml) != aXml.size())
            throw Exception(QStringLiteral("Geçici XML dosyası yazılamadı: %1").arg(FYol));
    }
    ~TGeciciXml() { QFile::remove(FYol); }
    const QString &Yol() const { return FYol; }

private:
    QString FYol;
};

// The program's own Exception carries its text as a QString; the what() of other exceptions is
// read as UTF-8.
QString hataMetni(const std::exception &e)
{
    const auto *ex = dynamic_cast<const Exception *>(&e);
    return ex ? ex->Message() : QString::fromUtf8(e.what());
}

void bildir(const QString &aBaslik, const QString &aMetin, unsigned aRenk)
{
    TNotification n;
    n.Title = aBaslik;
    n.Text = aMetin;
    n.Rgb = aRenk;
    Tools::Interaction().Notify(n);
}

} // namespace

QString TEFaturaAktarim::MiadDosyasiYolu()
{
    return Tools::GetProgramDataPath() + QStringLiteral("MiadiDolacaklarListesi.txt");
}

// A controlled import starts without a question. An uncontrolled one needs a default product
// group, where an ID of zero or less counts as not set, and then the user's consent.
bool TEFaturaAktarim::Baslayabilir(int aAktarUrunGrubuID)
{
    if (KontrolluAktar)
        return true;
    if (aAktarUrunGrubuID <= 0) {
        Tools::MessageDialog(QStringLiteral("Uyarı"),
                             QStringLiteral("Aktarımın başlaması için Eczane Tanımlarından, \"Aktarımda Varsayılan "
                                            "Ürün Grubu\" alanına bir değer girmelisiniz!"));
        return false;
    }
    return Tools::ConfirmationDialog(
        QStringLiteral("Onay"),
        QStringLiteral("Ürün kontrolü yapılmadan, fatura aktarımı yapmak istediğinizden emin misiniz?"), mbNo);
}

// Called back by the invoice service when a price differs, and returns the dialog's result code.
// SatisFiyatDegismesin is tested first, so it outranks an answer remembered from the dialog.
int TEFaturaAktarim::FiyatSorusu(TStok *aStok, double aMevcutFiyat, double aYeniFiyat)
{
    if (SatisFiyatDegismesin)
        return mrNo;
    // A plain yes or no holds for one product only, so the next difference asks again; every other
    // result is kept and returned without a dialog.
    if (FFiyatUyariResult != mrYes && FFiyatUyariResult != mrNo)
        return FFiyatUyariResult; // a to-all answer holds for the rest of the run
    // Aktar runs unattended, where a question gets its default answer; this lets the dialog reach
    // the user until the function returns.
    const Tools::TUnattendedScope::TAttended acik;
    // Without a stock card the text simply lacks the product name. Prices get two decimals and a
    // point, so 12.5 reads "12.50".
    const QString metin = (aStok ? aStok->UrunAdi() : QString())
        + QStringLiteral(" ürününe ait aktarılmak istenen fiyat [") + QString::number(aYeniFiyat, 'f', 2)
        + QStringLiteral("],") + QStringLiteral("\r\n") + QStringLiteral("kartındaki [")
        + QString::number(aMevcutFiyat, 'f', 2) + QStringLiteral("]") + QStringLiteral("\r\n")
        + QStringLiteral("Bu şartlarda fiyatın değişmesini istiyor musunuz ?");
    FFiyatUyariResult = Tools::YesYesToAllNoNoToAllDialog(QStringLiteral("Fiyat Uyarısı"), metin);
    return FFiyatUyariResult;
}

// Returns the counts, the error texts and whether the run was stopped. What was done before a stop
// stays done and counted.
TEFaturaAktarimSonucu TEFaturaAktarim::Aktar(TCalisilacakEczaDepo aEczaDeposu, const QList<TEFaturaDto> &aSatirlar)
{
    TEFaturaAktarimSonucu sonuc;
    // Clears a to-all answer left by an earlier run on this object, so the first price difference
    // is asked about again.
    FFiyatUyariResult = mrNo;
    QStringList miadlar;
    auto ilerleme = Tools::Interaction().BeginProgress(QStringLiteral("Depo Fatura Aktarımı"), QString(),
                                                int(aSatirlar.size()), true);
    {
        // Unattended on this thread for the run (each question its own
        // default, messages logged); back on whatever ends it.
        const Tools::TUnattendedScope sessiz;
        for (qsizetype sira = 0; sira < aSatirlar.size(); ++sira) {
            const TEFaturaDto &satir = aSatirlar.at(sira);
            // Comes before the skip below, so rows already imported move the progress on too.
            ilerleme->Update(int(sira + 1), QStringLiteral("Fatura No -> ") + satir.FaturaNo);
            // The row is already tied to an invoice; going on would import it a second time.
            if (satir.FaturaId >= 1)
                continue;
            // Each error reads "number: reason", so the user can tell which invoice it belongs to.
            const auto hata = [&](const QString &aNeden) { sonuc.Hatalar << satir.FaturaNo + QStringLiteral(": ") + aNeden; };
            // One unit of work per invoice.
            TFaturaService faturaService;
            faturaService.SkipEFaturaException = true;
            faturaService.FuncOfFarkliFiyatOnay = [this](TStok *s, double m, double y) { return FiyatSorusu(s, m, y); };
            // Runs after the two settings above, so the hook can still replace them.
            if (FaturaServisiHazir)
                FaturaServisiHazir(faturaService);
            // All three services of this row work on one object manager, so the wholesaler card
            // and the stored row are handled together with the invoice.
            TEFaturaService efaturaService(faturaService.ObjectManager());
            TEFaturaDepoService depoService(faturaService.ObjectManager());

            TEFaturaDepo *depo = nullptr;
            try {
                // The wholesaler is looked up by name and GLN. When none is found, the card window
                // gets the chance to create one, and the card is then read by the ID the window
                // returned.
                depo = depoService.AktarDepoKontrol(satir.FirmaAdi, satir.GlnNo);
                if (!depo && DepoKartiAc) {
                    // The lambda keeps the attended state to the card window alone; once it
                    // returns, the run is unattended again.
                    const int id = [&] {
                        const Tools::TUnattendedScope::TAttended acik;
                        return DepoKartiAc(satir.FirmaAdi, satir.GlnNo);
                    }();
                    // An ID of zero or less means no card came of it, and the check below then
                    // stops the run.
                    depo = id > 0 ? depoService.GetByIdRefreshed(id) : nullptr;
                }
            } catch (const std::exception &e) {
                hata(hataMetni(e));
                // Unlike a failed parse, a failed account lookup ends the whole run. The break
                // leaves only the loop, so the expiry list is still written.
                sonuc.Durduruldu = true;
                break;
            }
            if (!depo) {
                hata(QStringLiteral("\"%1\" deposunun cari hesabı tanımlanmadı; aktarım durduruldu.").arg(satir.FirmaAdi));
                sonuc.Durduruldu = true;
                break;
            }

            // Declared outside the try because the loop below needs the records after the
            // temporary file is gone.
            QList<TEFaturaDto> kayitlar;
            try {
                // Has to live until the records are taken from the parser, since its destructor
                // deletes the file.
                const TGeciciXml xml(satir.FatXml);
                auto parser = TEFaturaParserFactory::Get(aEczaDeposu);
                if (!parser)
                    throw Exception(QStringLiteral("Deponun fatura okuyucusu yok."));
                // UBL documents go to the return-UBL reader, everything else to the wholesaler's
                // own format.
                if (Tools::isXmlStringUbl(QString::fromUtf8(satir.FatXml)))
                    parser->LoadAndParseIadeUblXml(xml.Yol(), aEczaDeposu, QString());
                else
                    parser->LoadAndParseEFaturaXml(xml.Yol(), aEczaDeposu, QString());
                kayitlar = parser->GetEFaturaAll();
            } catch (const std::exception &e) {
                hata(hataMetni(e));
                // With no records left, neither the loop nor the "number not found" error below
                // runs, so a parse failure is reported once.
                kayitlar.clear();
            }

            bool bulundu = false;
            for (const TEFaturaDto &kayit : std::as_const(kayitlar)) {
                // The XML may hold more invoices than this row's. If it holds A and B and the row
                // is A, B is passed over here.
                if (kayit.FaturaNo != satir.FaturaNo)
                    continue;
                // Set before the work starts, so an invoice that fails to import is not reported
                // as missing from the XML too.
                bulundu = true;
                try {
                    // Marks the stored row as cancelled and counts it. Where an invoice exists,
                    // this runs only after its deletion.
                    const auto iptalEt = [&] {
                        if (TEFatura *efatura = efaturaService.GetById(satir.ID)) {
                            efatura->SetFaturaIptal(true);
                            efaturaService.Save(efatura);
                        }
                        ++sonuc.Iptal;
                    };
                    if (kayit.FaturaTipi == QLatin1String("IPTAL")) {
                        // Without an imported invoice there is nothing to delete or notify, so
                        // marking the row is enough.
                        TFatura *fatura = faturaService.SearchEFatura(kayit, *depo);
                        if (!fatura) {
                            iptalEt();
                            continue;
                        }
                        // Makes the found invoice the service's current entity, which the ITS
                        // notice and Delete below work on.
                        faturaService.Load(fatura->Id());
                        std::unique_ptr<TITSIslemleriDto> its = faturaService.FaturaITSBildir(true);
                        if (!its)
                            continue;
                        // The invoice is deleted only when it has no serial items to report, or
                        // when ITS took the cancellation without a single error. After a failed
                        // call or faulty packages it stays, with an error noted.
                        if (its->SeriItems.empty()) {
                            faturaService.Delete(faturaService.Entity());
                            iptalEt();
                        } else if (its->OperationFailed) {
                            bildir(QStringLiteral("İTS İletişim Hatası"), its->ExceptionMsg, TNotification::ErrorRgb);
                            hata(QStringLiteral("İTS iptal bildirimi gönderilemedi: ") + its->ExceptionMsg);
                        } else if (its->ErrorCount < 1) {
                            bildir(QStringLiteral("İTS İptal Bildirimi Başarılı!"), kayit.FaturaNo, TNotification::SuccessRgb);
                            faturaService.Delete(faturaService.Entity());
                            iptalEt();
                        } else {
                            hata(QStringLiteral("İTS iptal bildirimi hatalı paketlerle döndü; fatura silinmedi."));
                            if (ItsSonucGoster) {
                                // Lets the result window reach the user despite the unattended
                                // run.
                                const Tools::TUnattendedScope::TAttended acik;
                                ItsSonucGoster(*its);
                            }
                        }
                        continue;
                    }

                    // The stored row is linked to the invoice inside the import's
                    // transaction; the invoice is read back only for the notices.
                    QString notlar;
                    // An ID of zero or less means failure, with the reason in SonHata(). The notes
                    // belong to this invoice alone, while miadlar gathers entries over the whole
                    // run.
                    const int faturaId = faturaService.FaturaAktar(kayit, *depo, KontrolluAktar, notlar, miadlar, satir.ID);
                    if (faturaId <= 0) {
                        hata(faturaService.SonHata());
                        continue;
                    }
                    if (ItsBildir || UtsBildir)
                        faturaService.Load(faturaId);
                    if (ItsBildir) {
                        // The invoice is already saved, so a failed notice is shown but not added
                        // to the errors, and the invoice still counts as imported.
                        try {
                            std::unique_ptr<TITSIslemleriDto> its = faturaService.FaturaITSBildir(false);
                            // A failed call is tested before the error count. An answer with
                            // neither errors nor serial items shows nothing.
                            if (its && its->OperationFailed)
                                bildir(QStringLiteral("İTS İletişim Hatası"), its->ExceptionMsg, TNotification::ErrorRgb);
                            else if (its && its->ErrorCount < 1 && !its->SeriItems.empty())
                                bildir(QStringLiteral("İTS Onay Bildirimi Başarılı!"), kayit.FaturaNo,
                                       TNotification::SuccessRgb);
                            else if (its && its->ErrorCount >= 1 && ItsSonucGoster) {
                                const Tools::TUnattendedScope::TAttended acik;
                                ItsSonucGoster(*its);
                            }
                        } catch (const std::exception &e) {
                            bildir(QStringLiteral("İTS İletişim Hatası"), hataMetni(e), TNotification::ErrorRgb);
                        }
                    }
                    if (UtsBildir) {
                        // Caught apart from the import for the same reason as the ITS notice: the
                        // invoice stands whatever UTS answers.
                        try {
                            std::unique_ptr<TUTSIslemleriDto> uts = faturaService.TakipKoprusu().GetUtsIslemleriDto(false);
                            if (uts && !uts->SeriItemsDtoList.empty()) {
                                faturaService.UtsBildir(*uts, false);
                                for (const auto &item : uts->SeriItemsDtoList) {
                                    // Items without an answer or a message are passed over; for
                                    // the others only the first message is shown.
                                    if (!item->ResultDto || item->ResultDto->MSJList.empty())
                                        continue;
                                    const TMSJ &m = *item->ResultDto->MSJList.front();
                                    // An error is titled "UTS HATA", a warning "UTS UYARI" and any
                                    // other type "UTS BILGI", each in its own colour.
                                    const auto [tur, renk] = m.TIP == mtUtsHata
                                        ? std::pair{QStringLiteral("HATA"), TNotification::ErrorRgb}
                                        : m.TIP == mtUtsUyari ? std::pair{QStringLiteral("UYARI"), TNotification::WarningRgb}
                                                              : std::pair{QStringLiteral("BILGI"), TNotification::InfoRgb};
                                    bildir(QStringLiteral("UTS ") + tur, m.MET, renk);
                                }
                            }
                        } catch (const std::exception &e) {
                            bildir(QStringLiteral("UTS "), hataMetni(e), TNotification::ErrorRgb);
                        }
                    }
                    ++sonuc.Aktarilan;
                    if (!notlar.isEmpty() && NotGoster) {
                        const Tools::TUnattendedScope::TAttended acik;
                        NotGoster(notlar);
                    }
                } catch (const std::exception &e) {
                    // Catches a failed import or cancellation; the error is noted and the run goes
                    // on.
                    hata(hataMetni(e));
                }
            }
            if (!bulundu && !kayitlar.isEmpty())
                hata(QStringLiteral("Saklanan XML bu numaralı faturayı içermiyor."));
            // A stop is looked at between rows, so the invoice in hand is finished first.
            if ((Durdur && Durdur()) || ilerleme->Aborted()) {
                sonuc.Durduruldu = true;
                break;
            }
        }
    }
    // Outside the unattended block, so the message below reaches the user. Also runs after a stop,
    // with what was gathered until then.
    if (!miadlar.isEmpty()) {
        // QSaveFile replaces the earlier list only on commit, so a failed write leaves the old
        // file untouched.
        QSaveFile f(MiadDosyasiYolu());
        if (f.open(QIODevice::WriteOnly) && f.write(miadlar.join(QStringLiteral("\r\n")).toUtf8()) >= 0 && f.commit()) {
            sonuc.MiadDosyasi = MiadDosyasiYolu();
            Tools::MessageDialog(QStringLiteral("E-Fatura"), QStringLiteral("Miadı Dolacak İlaçlar Listesi ")
                                                                 + QDir::toNativeSeparators(sonuc.MiadDosyasi)
                                                                 + QStringLiteral("\r\ndosyası olarak saklandı!"));
        } else {
            sonuc.Hatalar << QStringLiteral("Miadı dolacak ilaçlar listesi kaydedilemedi: ") + MiadDosyasiYolu();
        }
    }
    return sonuc;
}

// Imports the return invoices of one file and returns the ID of the last one saved, or 0 when none
// was. A missing parser or an unreadable file raises to the caller; failures of single invoices go
// to aHatalar.
int TEFaturaAktarim::IadeDosyasiAktar(TCalisilacakEczaDepo aEczaDeposu, const QString &aDosya, QStringList &aHatalar)
{
    auto parser = TEFaturaParserFactory::Get(aEczaDeposu);
    if (!parser)
        throw Exception(QStringLiteral("Deponun fatura okuyucusu yok."));
    parser->LoadAndParseIadeEFaturaXml(aDosya, aEczaDeposu, QString());
    int sonId = 0;
    for (const TEFaturaDto &kayit : parser->GetEFaturaAll()) {
        TFaturaService faturaService;
        faturaService.TutarMudahaleEdilsin = true;
        if (FaturaServisiHazir)
            FaturaServisiHazir(faturaService);
        TEFaturaDepoService depoService(faturaService.ObjectManager());
        TEFaturaDepo *depo = depoService.AktarDepoKontrol(kayit.FirmaAdi, kayit.GlnNo);
        if (!depo && DepoKartiAc) {
            // No attended scope is needed, since this method does not switch to unattended itself.
            const int id = DepoKartiAc(kayit.FirmaAdi, kayit.GlnNo);
            depo = id > 0 ? depoService.GetByIdRefreshed(id) : nullptr;
        }
        if (!depo) {
            // Here a missing account skips only this invoice, where Aktar would stop the run.
            aHatalar << kayit.FaturaNo + QStringLiteral(": \"%1\" deposunun cari hesabı tanımlanmadı.").arg(kayit.FirmaAdi);
            continue;
        }
        QString seriUyari;
        QStringList miadlar;
        TFatura *fatura = faturaService.SaveFatura(kayit, *depo, true, seriUyari, miadlar);
        if (!fatura) {
            aHatalar << kayit.FaturaNo + QStringLiteral(": ") + faturaService.SonHata();
            continue;
        }
        // If three invoices give ID 41, a failure and ID 43, the result is 43; if the third fails
        // as well, it stays 41.
        sonId = fatura->Id();
    }
    return sonId;
}
