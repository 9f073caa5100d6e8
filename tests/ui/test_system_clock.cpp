#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QTest>
#include <ctime>

#include "ui/gps/system_clock.h"

// The system's own clock setter, refused as an ordinary user. The setter runs only in a child
// process that has given up root first: no test ever sets the machine's clock.
class SystemClockTest : public QObject {
  Q_OBJECT

 private slots:
  void anOrdinaryUserGetsTheSystemsRefusal() {
    int pipe_ends[2];
    QVERIFY(pipe(pipe_ends) == 0);
    const pid_t child = fork();
    QVERIFY(child >= 0);
    if (child == 0) {
      close(pipe_ends[0]);
      // nobody:nogroup, without root's groups; any failure says so and sets nothing.
      const gid_t nogroup = 65534;
      if (setgroups(1, &nogroup) != 0 || setgid(65534) != 0 || setuid(65534) != 0 ||
          geteuid() == 0) {
        const char skip[] = "SKIP";
        (void)!write(pipe_ends[1], skip, sizeof skip - 1);
        _exit(0);
      }
      const QByteArray text = SetSystemUtcSeconds(std::time(nullptr)).toUtf8();
      const QByteArray answer = text.isEmpty() ? QByteArray("SET") : text;
      (void)!write(pipe_ends[1], answer.constData(), static_cast<size_t>(answer.size()));
      _exit(0);
    }
    close(pipe_ends[1]);
    QByteArray answer;
    char buffer[256];
    for (ssize_t n; (n = read(pipe_ends[0], buffer, sizeof buffer)) > 0;) answer.append(buffer, n);
    close(pipe_ends[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (answer == "SKIP") QSKIP("cannot become an ordinary user here");
    QCOMPARE(QString::fromUtf8(answer), QStringLiteral("Operation not permitted"));
  }
};

QTEST_APPLESS_MAIN(SystemClockTest)
#include "test_system_clock.moc"
