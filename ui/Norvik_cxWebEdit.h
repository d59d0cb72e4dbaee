#pragma once

#include "ui/Norvik_Edits.h"

#include <QUrl>

#include <functional>

// Base of the extra input objects of some edits: Owner is the editor served.
class TInputPropertiesEx : public QObject {
    Q_OBJECT
public:
    explicit TInputPropertiesEx(QWidget *aOwner) : QObject(aOwner), Owner(aOwner) {}
    QWidget *Owner;
};

enum TWebEditType { wtWeb, wtEmail };

class TNorvik_cxWebEdit;

class TWebEditInputProperties : public TInputPropertiesEx {
    Q_OBJECT
public:
    explicit TWebEditInputProperties(TNorvik_cxWebEdit *aOwner);
    TWebEditType WebEditType() const { return m_type; }
    void SetWebEditType(TWebEditType aValue);
    // Re-applies the button picture of the current type.
    void UpdateWebEditType();

private:
    TWebEditType m_type = wtWeb;
};

// A web or e-mail address; its button opens it. A web address without a
// scheme gets "http://"; only http, https and mailto addresses are opened.
class TNorvik_cxWebEdit : public TNorvik_cxButtonEdit {
    Q_OBJECT
public:
    explicit TNorvik_cxWebEdit(QWidget *aParent = nullptr);
    TWebEditInputProperties *InputPropertiesEx() const { return m_inputEx; }

    // The address the button opens; an invalid URL when the text is empty or
    // names a scheme other than http, https or mailto.
    QUrl TargetUrl() const;
    // How an address is opened (the desktop's handler; tests put their own).
    std::function<bool(const QUrl &)> OpenUrl;

private:
    void OpenAddress(int aButton);
    TWebEditInputProperties *m_inputEx;
};

class TNorvik_cxFolderEdit;

class TFolderEditInputProperties : public TInputPropertiesEx {
    Q_OBJECT
public:
    using TInputPropertiesEx::TInputPropertiesEx;
    // Caption of the folder dialog.
    QString Title;
};

// A folder path; its button opens the folder dialog at the typed folder.
class TNorvik_cxFolderEdit : public TNorvik_cxButtonEdit {
    Q_OBJECT
public:
    explicit TNorvik_cxFolderEdit(QWidget *aParent = nullptr);
    TFolderEditInputProperties *InputPropertiesEx() const { return m_inputEx; }

private:
    void ChooseFolder();
    TFolderEditInputProperties *m_inputEx;
};
