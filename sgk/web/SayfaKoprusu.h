#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

class QWebChannel;
class QWebEnginePage;

// Events of a page that reach the program: key-up in a text field, clicks
// and the paste key. A script of ours runs in an isolated world of the page
// (QWebEngineScript::ApplicationWorld) and talks over a QWebChannel that is
// set for that world only, so the page's own scripts can neither see nor
// call it. Made on a page, it lasts as long as the page (or its parent).
class TSayfaKoprusu : public QObject {
    Q_OBJECT
public:
    explicit TSayfaKoprusu(QWebEnginePage *aPage, QObject *aParent = nullptr);
    // With aGoruntuIle a click also carries the page's snapshot as it was at
    // the click, before the page's own handlers ran (TiklandiGoruntu): a click
    // that submits the page would otherwise be read on the page that follows.
    TSayfaKoprusu(QWebEnginePage *aPage, bool aGoruntuIle, QObject *aParent = nullptr);
    // The snapshot only for clicks on elements whose id contains one of
    // aGoruntuluIdler (each click of others stays as cheap as without).
    TSayfaKoprusu(QWebEnginePage *aPage, const QStringList &aGoruntuluIdler, QObject *aParent = nullptr);
    ~TSayfaKoprusu() override;

    // Called by our script in the page; the arguments are what the page
    // reported and are treated as text only.
    Q_INVOKABLE void tusBirakildi(const QString &aId, const QString &aDeger);
    Q_INVOKABLE void tiklandi(const QString &aId, const QString &aMetin, const QString &aSinif, const QString &aAd);
    Q_INVOKABLE void tiklandiGoruntu(const QString &aId, const QString &aMetin, const QString &aSinif, const QString &aAd,
                                     const QString &aGoruntu);
    Q_INVOKABLE void yapistir(const QString &aOdakId);
    Q_INVOKABLE void hazir();

Q_SIGNALS:
    // A key was released in the field aId (an input or a text area) whose value is now aDeger.
    void TusBirakildi(const QString &aId, const QString &aDeger);
    // An element was clicked: its id, its text (trimmed, at most 200 characters), its class and name.
    void Tiklandi(const QString &aId, const QString &aMetin, const QString &aSinif, const QString &aAd);
    // The same click with the snapshot script's answer at that moment (see the constructor).
    void TiklandiGoruntu(const QString &aId, const QString &aMetin, const QString &aSinif, const QString &aAd,
                         const QString &aGoruntu);
    // Ctrl+V in the page, with the id of the focused field.
    void Yapistir(const QString &aOdakId);
    // Our script is listening on the page just loaded.
    void Hazir();

private:
    TSayfaKoprusu(QWebEnginePage *aPage, bool aGoruntuIle, const QStringList *aGoruntuluIdler, QObject *aParent);

    QWebChannel *FKanal;
};
