#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QThread>

#include <atomic>
#include <functional>
#include <memory>

class QTimer;

// Where and how the sell-out posting reaches L'Oréal's web service.
struct TLorealSettings {
    // Address of the sell-out web server ("https://host[:port]"); the service
    // paths are added to it. Nothing is posted while it is empty.
    QString ServiceAddress;
    // The pharmacy's code at L'Oréal (strPharmacyCode).
    QString PharmacyCode;
    // Namespace of the SOAP operations (the services publish no description).
    QString SoapNamespace = QStringLiteral("http://tempuri.org/");
    // Folder of the waiting transaction files; nothing is posted while it is empty.
    QString Folder;
    // Upper bound of one service call, connecting and answering together.
    int TimeoutMs = 30000;

    // Keys "LorealServisAdresi", "LorealEczaneKodu" and "LorealServisNamespace"
    // of Set\ProgramAyar.ini; the folder "loreal" beside the executable.
    static TLorealSettings FromProgramSettings();
};

// The answer of a sell-out service operation.
struct TLorealServiceResult {
    int intReturnID = 0;
    QString strReturnMessage;
};

// SOAP 1.1 clients of the two services on the common SOAP carrier, called
// without a service description. A call blocks its thread (never the GUI
// thread: refused there) until the answer arrives, the time-out passes or
// Stopped says so; it raises Exception for a transport error, an error
// status, a fault or an answer without a readable return id.
class SelloutServiceSoap {
public:
    explicit SelloutServiceSoap(const TLorealSettings &aSettings) : FSettings(aSettings) {}
    TLorealServiceResult SendSelloutXml(const QString &strXml) const;
    std::function<bool()> Stopped;

private:
    TLorealSettings FSettings;
};

class ConnectionServiceSoap {
public:
    explicit ConnectionServiceSoap(const TLorealSettings &aSettings) : FSettings(aSettings) {}
    TLorealServiceResult ValidateConnection(const QString &strXml) const;
    std::function<bool()> Stopped;

private:
    TLorealSettings FSettings;
};

std::unique_ptr<SelloutServiceSoap> GetSelloutServiceSoap(const TLorealSettings &aSettings);
std::unique_ptr<ConnectionServiceSoap> GetConnectionServiceSoap(const TLorealSettings &aSettings);

class TLorealPosting;

// Posts one transaction and deletes its file once the service accepted it.
class TLorealThread : public QThread {
    Q_OBJECT
public:
    TLorealThread(TLorealPosting &aOwner, const QString &aStrXML, const QString &aFileName);

protected:
    void run() override;

private:
    TLorealPosting &FOwner;
    QString strXML;
    QString FFileName;
    std::unique_ptr<SelloutServiceSoap> SellOutSvc;
};

// Tries the connection to the service once; the flag is set whatever the answer.
class TLorealConnectionThread : public QThread {
    Q_OBJECT
public:
    explicit TLorealConnectionThread(TLorealPosting &aOwner);

protected:
    void run() override;

private:
    TLorealPosting &FOwner;
    std::unique_ptr<ConnectionServiceSoap> ConnectionSvc;
    QString FXml;
};

// Sends the waiting L'Oréal stock movements to the sell-out service, one
// file a tick, one background thread at a time. The main data module owns
// one; the main window starts TimerLoreal once the product list is loaded.
class TLorealPosting : public QObject {
    Q_OBJECT
public:
    static constexpr int Idle = 0;
    static constexpr int Running = -1;

    explicit TLorealPosting(const TLorealSettings &aSettings, QObject *aParent = nullptr);
    // Cuts a running call short and waits for its thread.
    ~TLorealPosting() override;

    QTimer *TimerLoreal() const { return FTimerLoreal; }
    void TimerLorealTimer();

    int BusyState() const { return FBusyState.load(); }
    bool ConnectionChecked() const { return FConnectionChecked.load(); }
    QString CurrentFile() const { return FCurrentFile; }
    const TLorealSettings &Settings() const { return FSettings; }

    // The <Transaction> text of a file's first line.
    static QString BuildSellOutXml(const QString &aLine, const QString &aPharmacyCode);
    static QString BuildConnectionXml(const QString &aPharmacyCode);
    // The first line of a transaction file (empty for an empty file); false
    // when the file cannot be read.
    static bool ReadFirstLine(const QString &aFileName, QString &aLine);

private:
    friend class TLorealThread;
    friend class TLorealConnectionThread;

    void StartThread(std::unique_ptr<QThread> aThread);
    QString NextFile();

    TLorealSettings FSettings;
    QTimer *FTimerLoreal = nullptr;
    std::atomic<int> FBusyState{Idle};
    std::atomic<bool> FConnectionChecked{false};
    // Set when the posting goes: a call in hand ends within a tenth of a second.
    std::atomic<bool> FStopping{false};
    QString FCurrentFile;
    // Name of the file tried last: the next tick goes on after it, so a file
    // the service keeps refusing does not hold back the ones behind it.
    QString FLastTried;
    std::unique_ptr<QThread> FThread;
};
