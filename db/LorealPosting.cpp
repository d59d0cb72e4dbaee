/*
 * Sends waiting transaction files to a SOAP service without blocking the thread the timer runs on.
 * Each timer tick takes at most one step: it starts a connection check until one has ended, and
 * after that it picks the next text file, turns its first line into a Transaction text and hands
 * it to a worker thread, which deletes the file when the answer is 200. Owner and workers share
 * three atomics: the tick sets the busy state before a start and the worker clears it last, the
 * check sets the checked flag, and the destructor sets the stopping flag that a running call looks
 * at.
 */
#include "db/LorealPosting.h"

#include "common/ApplicationConsts.h"
#include "common/ApplicationExceptions.h"
#include "common/BlockingHttp.h"
#include "common/BStringList.h"
#include "common/SoapIstemci.h"
#include "common/TextCodec.h"
#include "common/ToolsSettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <QUrl>
#include <QXmlStreamWriter>

#include <algorithm>
#include <cmath>
#include <utility>

using namespace ApplicationConsts;

namespace {

const QString kSellOutPath = QStringLiteral("/SellOutWebService/SellOutService.asmx");
const QString kConnectionPath = QStringLiteral("/SellOutWebService/ConnectionService.asmx");
// The return id on which a file is deleted. An answer object starts at 0, so a call that failed
// can't be taken for an accepted one.
constexpr int kAccepted = 200;

// One element after the two blanks that precede every element of the texts.
void writeElement(QXmlStreamWriter &w, const QString &aIndent, const QString &aName, const QString &aValue)
{
    w.writeCharacters(aIndent);
    w.writeTextElement(aName, aValue);
}

// Goes from the caption in the file back to the service's number, comparing the exact text. The
// caption of sftReceteliSatis gives "8"; a caption not in the table gives an empty element, not an
// error.
QString recordSource(const QString &aCaption)
{
    // There are no codes 7 and 9.
    static const std::pair<TStokFisTipi, int> codes[] = {
        {sftPerakendeSatis, 0}, {sftBorcIlac, 1},  {sftSatisIade, 2},       {sftAlisFaturasi, 3},
        {sftAlisIadeFaturasi, 4}, {sftTakas, 5},   {sftHizliStokGirisi, 6}, {sftReceteliSatis, 8},
        {sftZayiat, 10},         {sftDevir, 11},
    };
    for (const auto &[tip, code] : codes) {
        if (EnumCaption(tip) == aCaption)
            return QString::number(code);
    }
    return {};
}

// Matches the three words exactly, case included. Other text leaves intProcessType empty and the
// transaction is still sent.
QString processType(const QString &aText)
{
    if (aText == QLatin1String("Ekleme"))
        return QStringLiteral("0");
    // Not QLatin1String like its neighbours: ü takes two bytes in a UTF-8 source and would be
    // compared as two characters.
    if (aText == QStringLiteral("Düzeltme"))
        return QStringLiteral("1");
    if (aText == QLatin1String("Silme"))
        return QStringLiteral("2");
    return {};
}

double numberOrZero(const QString &aText)
{
    double value = 0;
    return TBStringList::TextToFloat(aText, value) ? value : 0;
}

QUrl serviceUrl(const TLorealSettings &aSettings, const QString &aPath)
{
    // A host written without a scheme is meant for https.
    QString address = aSettings.ServiceAddress.trimmed();
    if (!address.isEmpty() && !address.contains(QLatin1String("://")))
        address.prepend(QLatin1String("https://"));
    // An empty address ends here too, since it gives no host. The exception is raised on the
    // worker thread and caught in its run().
    const QUrl base = QUrl::fromUserInput(address);
    if (!base.isValid() || base.host().isEmpty())
        throw Exception(QStringLiteral("L'Oréal servis adresi geçersiz: ") + aSettings.ServiceAddress);
    // The pharmacy's code and its sales go in every call: never in clear.
    if (const QString hata = Tools::PlainAddressError(base, QStringLiteral("L'Oréal")); !hata.isEmpty())
        throw Exception(hata);
    return base.resolved(QUrl(aPath));
}

TLorealServiceResult readAnswer(const TSoapCevabi &aAnswer)
{
    // The return id is required, the message is optional. haveId stays false both when the element
    // is missing and when its text is no integer, so one check covers the two cases.
    const TXmlDugum *id = aAnswer.Bul(QStringLiteral("intReturnID"));
    bool haveId = false;
    TLorealServiceResult result;
    if (id)
        result.intReturnID = id->Metin().trimmed().toInt(&haveId);
    if (!haveId)
        throw Exception(QStringLiteral("L'Oréal servisinin cevabı okunamadı."));
    if (const TXmlDugum *m = aAnswer.Bul(QStringLiteral("strReturnMessage")))
        result.strReturnMessage = m->Metin();
    return result;
}

// One SOAP 1.1 call through the carrier, bounded by the settings' time-out;
// aStopped ends it early (the posting going away).
TLorealServiceResult callService(const TLorealSettings &aSettings, const QString &aPath, const QString &aOperation,
                                 const QString &aStrXml, const std::function<bool()> &aStopped)
{
    // The call blocks its thread until the answer: never the GUI thread.
    Tools::RequireWorkerThread(QStringLiteral("L'Oréal servis çağrısı"));
    TSoapHedefi target;
    target.Adres = serviceUrl(aSettings, aPath);
    target.AdAlani = aSettings.SoapNamespace;
    target.ZamanAsimiMs = aSettings.TimeoutMs;
    target.Ad = {QStringLiteral("L'Oréal servisi"), QStringLiteral("L'Oréal servisine"),
                 QStringLiteral("L'Oréal servisinin")};
    QString action = aSettings.SoapNamespace;
    if (!action.endsWith(u'/'))
        action += u'/';
    action += aOperation;
    TSoapIstemci client(target);
    client.Durduruldu = aStopped;
    return readAnswer(client.Cagir(action, aOperation, {{QStringLiteral("strXml"), aStrXml}}));
}

} // namespace

// ---------------------------------------------------------------------------

TLorealSettings TLorealSettings::FromProgramSettings()
{
    TLorealSettings s;
    s.ServiceAddress = Tools::ReadProgramAyarIni(QStringLiteral("LorealServisAdresi"));
    s.PharmacyCode = Tools::ReadProgramAyarIni(QStringLiteral("LorealEczaneKodu"));
    const QString ns = Tools::ReadProgramAyarIni(QStringLiteral("LorealServisNamespace"));
    // An empty setting keeps the default given in the struct.
    if (!ns.isEmpty())
        s.SoapNamespace = ns;
    // The name is appended as it is, so the data path has to end with a separator.
    s.Folder = Tools::GetProgramDataPath() + QStringLiteral("loreal");
    return s;
}

TLorealServiceResult SelloutServiceSoap::SendSelloutXml(const QString &strXml) const
{
    return callService(FSettings, kSellOutPath, QStringLiteral("SendSelloutXml"), strXml, Stopped);
}

TLorealServiceResult ConnectionServiceSoap::ValidateConnection(const QString &strXml) const
{
    return callService(FSettings, kConnectionPath, QStringLiteral("ValidateConnection"), strXml, Stopped);
}

std::unique_ptr<SelloutServiceSoap> GetSelloutServiceSoap(const TLorealSettings &aSettings)
{
    return std::make_unique<SelloutServiceSoap>(aSettings);
}

std::unique_ptr<ConnectionServiceSoap> GetConnectionServiceSoap(const TLorealSettings &aSettings)
{
    return std::make_unique<ConnectionServiceSoap>(aSettings);
}

// ---------------------------------------------------------------------------

TLorealThread::TLorealThread(TLorealPosting &aOwner, const QString &aStrXML, const QString &aFileName)
    : FOwner(aOwner), strXML(aStrXML), FFileName(aFileName), SellOutSvc(GetSelloutServiceSoap(aOwner.Settings()))
{
    // Binds the posting itself, not this thread object. The reference holds for the whole call
    // because the posting's destructor waits for the thread before its members go.
    SellOutSvc->Stopped = [&owner = FOwner] { return owner.FStopping.load(); };
}

void TLorealThread::run()
{
    // Stays 0 when the call raises, so the file is kept. No exception may leave run(): it would
    // end the program.
    int returnId = 0;
    try {
        returnId = SellOutSvc->SendSelloutXml(strXML).intReturnID;
    } catch (...) {
        // The file stays and is sent again at a later tick.
    }
    // Deleted before the busy state is cleared; otherwise a tick in between could pick the same
    // file and send the transaction twice.
    if (returnId == kAccepted)
        QFile::remove(FFileName);
    // The last use of the owner. From here on a tick may start the next thread.
    FOwner.FBusyState.store(TLorealPosting::Idle);
}

// The text is built here, on the thread that ticks, so run() needs nothing of the owner but its
// atomic flags.
TLorealConnectionThread::TLorealConnectionThread(TLorealPosting &aOwner)
    : FOwner(aOwner), ConnectionSvc(GetConnectionServiceSoap(aOwner.Settings())),
      FXml(TLorealPosting::BuildConnectionXml(aOwner.Settings().PharmacyCode))
{
    ConnectionSvc->Stopped = [&owner = FOwner] { return owner.FStopping.load(); };
}

void TLorealConnectionThread::run()
{
    try {
        ConnectionSvc->ValidateConnection(FXml);
    } catch (...) {
        // Posting starts after the first check whatever its answer.
    }
    // The flag goes first. With the two stores swapped, a tick between them would see an idle
    // posting without a check and start a second one.
    FOwner.FConnectionChecked.store(true);
    FOwner.FBusyState.store(TLorealPosting::Idle);
}

// ---------------------------------------------------------------------------

TLorealPosting::TLorealPosting(const TLorealSettings &aSettings, QObject *aParent)
    : QObject(aParent), FSettings(aSettings), FTimerLoreal(new QTimer(this))
{
    FTimerLoreal->setInterval(1000);
    connect(FTimerLoreal, &QTimer::timeout, this, &TLorealPosting::TimerLorealTimer);
}

TLorealPosting::~TLorealPosting()
{
    // The order matters: no new thread can start once the timer stands, the flag makes a call in
    // hand give up, and the wait keeps the owner alive until run() has returned. Destroying a
    // QThread that still runs would abort the program.
    FTimerLoreal->stop();
    FStopping.store(true);
    if (FThread)
        FThread->wait();
}

void TLorealPosting::TimerLorealTimer()
{
    // Remembered so that a direct call while the timer stands still doesn't set it going. Stopping
    // and restarting also makes the full second count from the end of this tick's work.
    const bool wasActive = FTimerLoreal->isActive();
    FTimerLoreal->stop();
    if (!FSettings.ServiceAddress.trimmed().isEmpty() && FBusyState.load() == Idle) {
        if (FConnectionChecked.load()) {
            const QString file = NextFile();
            if (!file.isEmpty()) {
                // Noted before the file is read, so one that can't be opened is passed over at the
                // next tick as well.
                FLastTried = QFileInfo(file).fileName();
                QString line;
                if (ReadFirstLine(file, line)) {
                    FCurrentFile = file;
                    const QString xml = BuildSellOutXml(line, FSettings.PharmacyCode);
                    // Must come before the start. A quick worker could otherwise store Idle first
                    // and have it overwritten by Running, and no later tick would post again.
                    FBusyState.store(Running);
                    StartThread(std::make_unique<TLorealThread>(*this, xml, file));
                }
            }
        } else {
            FBusyState.store(Running);
            StartThread(std::make_unique<TLorealConnectionThread>(*this));
        }
    }
    if (wasActive)
        FTimerLoreal->start();
}

void TLorealPosting::StartThread(std::unique_ptr<QThread> aThread)
{
    // The previous thread has cleared the busy state; let it leave run().
    if (FThread)
        FThread->wait();
    // The assignment destroys the previous QThread, which Qt permits only after it has finished;
    // hence the wait above.
    FThread = std::move(aThread);
    FThread->start();
}

QString TLorealPosting::NextFile()
{
    if (FSettings.Folder.isEmpty())
        return {};
    QDir dir(FSettings.Folder);
    QStringList names = dir.entryList({QStringLiteral("*.txt")}, QDir::Files, QDir::NoSort);
    if (names.isEmpty())
        return {};
    // Ignores case, but breaks ties by the exact text, so "A.txt" and "a.txt" are still two places
    // in the order. Without that, the search below would jump over one of them.
    const auto before = [](const QString &a, const QString &b) {
        const int c = QString::compare(a, b, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a < b;
    };
    std::sort(names.begin(), names.end(), before);
    QString pick = names.first();
    if (!FLastTried.isEmpty()) {
        // Goes round the folder: with a, b and c waiting and b tried last, the pick is c, and
        // after c it is a again. The last name need not exist any more; its place in the order is
        // enough. The search needs the same comparison as the sort.
        const auto next = std::upper_bound(names.cbegin(), names.cend(), FLastTried, before);
        if (next != names.cend())
            pick = *next;
    }
    return dir.filePath(pick);
}

bool TLorealPosting::ReadFirstLine(const QString &aFileName, QString &aLine)
{
    QFile file(aFileName);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QByteArray bytes = file.readLine();
    // Cutting at the first carriage return also removes the line feed of a CRLF ending; the check
    // after it serves files that end lines with a line feed alone.
    const qsizetype end = bytes.indexOf('\r');
    if (end >= 0)
        bytes.truncate(end);
    if (bytes.endsWith('\n'))
        bytes.chop(1);
    // Our own writer uses the Turkish code page; a UTF-8 file says so by its mark.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        aLine = QString::fromUtf8(bytes.mid(3));
    else
        aLine = TextCodec::fromWindows1254(bytes);
    return true;
}

QString TLorealPosting::BuildSellOutXml(const QString &aLine, const QString &aPharmacyCode)
{
    // Empty parts are dropped before counting, so in "A||B" the text B is field 2. The numbers
    // below hold only for lines with something in every field. A field past the end reads as
    // empty.
    const QStringList fields = aLine.split(u'|', Qt::SkipEmptyParts);
    const auto field = [&fields](int n) { return fields.value(n - 1); };

    QString quantity = field(6);
    // The sign isn't sent: -3 goes out as 3, and with a unit price of 10 the total is 30. A
    // quantity that isn't negative keeps the text of the file.
    double amount = numberOrZero(quantity);
    if (amount < 0) {
        amount = std::fabs(amount);
        quantity = TBStringList::FloatToText(amount);
    }
    const QString total = TBStringList::FloatToText(numberOrZero(field(7)) * amount);

    const QString indent = QStringLiteral("  ");
    QString xml;
    // No document start is written, so the text has no XML declaration; it travels as the string
    // parameter strXml. The writer escapes characters such as & in product names.
    QXmlStreamWriter w(&xml);
    w.writeStartElement(QStringLiteral("Transaction"));
    writeElement(w, indent, QStringLiteral("strPharmacyCode"), aPharmacyCode);
    writeElement(w, indent, QStringLiteral("intProcessType"), processType(field(10)));
    writeElement(w, indent, QStringLiteral("strTransactionNo"), field(1));
    writeElement(w, indent, QStringLiteral("intRecordSource"), recordSource(field(9)));
    writeElement(w, indent, QStringLiteral("strBarcode"), field(4));
    writeElement(w, indent, QStringLiteral("strProductName"), field(5));
    writeElement(w, indent, QStringLiteral("intQuantity"), quantity);
    writeElement(w, indent, QStringLiteral("fltProductUnitPrice"), field(7));
    writeElement(w, indent, QStringLiteral("fltProductTotalPrice"), total);
    // The file has the two dates the other way round: field 3 is the receipt date, field 2 the
    // process date.
    writeElement(w, indent, QStringLiteral("dtReceiptDate"), field(3));
    writeElement(w, indent, QStringLiteral("dtProcessDate"), field(2));
    writeElement(w, indent, QStringLiteral("intLastBalance"), field(8));
    writeElement(w, indent, QStringLiteral("blnTest"), QStringLiteral("0"));
    writeElement(w, indent, QStringLiteral("blnTransferType"), QStringLiteral("0"));
    w.writeEndElement();
    return xml;
}

QString TLorealPosting::BuildConnectionXml(const QString &aPharmacyCode)
{
    const QString indent = QStringLiteral("   ");
    QString xml;
    QXmlStreamWriter w(&xml);
    w.writeStartElement(QStringLiteral("Transaction"));
    // User name and password go out as empty elements; the pharmacy code alone says who is
    // calling.
    writeElement(w, indent, QStringLiteral("strUserName"), QString());
    writeElement(w, indent, QStringLiteral("strPassword"), QString());
    writeElement(w, indent, QStringLiteral("strPharmacyCode"), aPharmacyCode);
    writeElement(w, indent, QStringLiteral("blnTest"), QStringLiteral("0"));
    w.writeEndElement();
    return xml;
}
