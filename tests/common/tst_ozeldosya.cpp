// Folders and files of the program's users: the user's alone in a folder of
// their own, the group's in the installed program's shared data folder
// (setgid), so that a second member of the group can work where the first
// one made the folders.
#include "common/OzelDosya.h"

#include <QTemporaryDir>
#include <QtTest>

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

int modeOf(const QString &aPath)
{
    struct stat st {};
    return ::stat(QFile::encodeName(aPath).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
}

// Runs aWork in a child process as another user (uid aUid, member of aGroup
// only), with the umask most accounts have; the child's answer is its exit code.
template <typename F>
int asMember(uid_t aUid, gid_t aGroup, F aWork)
{
    const pid_t pid = ::fork();
    if (pid == 0) {
        const gid_t groups[] = {aGroup};
        if (::setgroups(1, groups) != 0 || ::setgid(aUid) != 0 || ::setuid(aUid) != 0)
            ::_exit(90);
        ::umask(022);
        ::_exit(aWork() ? 0 : 1);
    }
    int status = 0;
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

bool writeFile(const QString &aPath)
{
    QFile f(aPath);
    return f.open(QIODevice::WriteOnly) && f.write("x") == 1;
}

} // namespace

class TestOzelDosya : public QObject {
    Q_OBJECT

private slots:
    void ownFolderIsTheUsersAlone()
    {
        QTemporaryDir dir;
        QVERIFY(::chmod(QFile::encodeName(dir.path()).constData(), 0755) == 0);
        const QString backup = dir.filePath("KalmoraData/Backup");
        QVERIFY(Tools::OzelKlasor(backup));
        QCOMPARE(modeOf(backup), 0700);
        QVERIFY(writeFile(backup + "/a.backup"));
        QVERIFY(Tools::OzelDosya(backup + "/a.backup"));
        QCOMPARE(modeOf(backup + "/a.backup"), 0600);
        QVERIFY(!Tools::GrupKlasorunde(dir.filePath("Info")));
    }

    // The first member makes Info and the backup folder and a backup; the
    // second one writes into both and replaces the backup.
    void sharedFolderIsTheGroups()
    {
        if (::geteuid() != 0)
            QSKIP("two users of one group need root to be played");
        QTemporaryDir dir;
        QVERIFY(::chmod(QFile::encodeName(dir.path()).constData(), 0755) == 0);
        // Ids no account has: the folder's group and its two members.
        const gid_t group = 64301;
        const uid_t first = 64302, second = 64303;
        const QString data = dir.filePath("kalmora");
        QVERIFY(QDir().mkpath(data + "/KalmoraData"));
        for (const QString &d : {data, data + "/KalmoraData"}) {
            QVERIFY(::chown(QFile::encodeName(d).constData(), 0, group) == 0);
            QVERIFY(::chmod(QFile::encodeName(d).constData(), 02770) == 0);
        }
        const QString info = data + "/Info";
        const QString backup = data + "/KalmoraData/Backup";
        QCOMPARE(asMember(first, group, [&] {
                     return Tools::GrupKlasoru(info) && Tools::OzelKlasor(backup) && writeFile(backup + "/a.backup")
                         && Tools::OzelDosya(backup + "/a.backup");
                 }),
                 0);
        QCOMPARE(modeOf(info), 02770);
        QCOMPARE(modeOf(backup), 02770);
        QCOMPARE(modeOf(backup + "/a.backup"), 0660);
        QCOMPARE(asMember(second, group, [&] {
                     return Tools::GrupKlasoru(info) && writeFile(info + "/ikinci.kilit") && Tools::OzelKlasor(backup)
                         && writeFile(backup + "/b.backup") && Tools::OzelDosya(backup + "/b.backup")
                         && QFile::remove(backup + "/a.backup") && writeFile(backup + "/a.backup");
                 }),
                 0);
        QCOMPARE(modeOf(backup + "/b.backup"), 0660);
        // The folders stay as the first member made them.
        QCOMPARE(modeOf(info), 02770);
        QCOMPARE(modeOf(backup), 02770);
    }

    // A backup folder an earlier version closed to its user alone is opened
    // to the group by that user's next start.
    void closedFolderOpenedByItsOwner()
    {
        QTemporaryDir dir;
        const QString data = dir.filePath("kalmora");
        QVERIFY(QDir().mkpath(data + "/Backup"));
        QVERIFY(::chmod(QFile::encodeName(data).constData(), 02770) == 0);
        QVERIFY(::chmod(QFile::encodeName(data + "/Backup").constData(), 0700) == 0);
        QVERIFY(Tools::OzelKlasor(data + "/Backup"));
        QCOMPARE(modeOf(data + "/Backup"), 02770);
    }
};

QTEST_GUILESS_MAIN(TestOzelDosya)
#include "tst_ozeldosya.moc"
