// An export over an existing file replaces it in one step: the file's name never stands missing or half
// written (watched through inotify on its folder), and an export that fails leaves the old file whole.
#include "support/TestHome.h"

#include "core/VbError.h"
#include "reports/engine/ReportExport.h"
#include "reports/engine/SampleReport.h"

#include <QDir>
#include <csignal>
#include <functional>
#include <memory>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// The five filters with the file name each writes and a text its file holds.
struct Filter {
    const char* file;
    const char* start;
    std::function<std::unique_ptr<ReportExportFilter>()> make;
};

const Filter kFilters[] = {
    {"report.xlsx", "PK", [] { return std::make_unique<ExcelExport>(); }},
    {"report.pdf", "%PDF", [] { return std::make_unique<PdfExport>(); }},
    {"report.htm", "<!DOCTYPE html>", [] { return std::make_unique<HtmlExport>(); }},
    {"report.rtf", "{\\rtf1", [] { return std::make_unique<RtfExport>(); }},
    {"report.txt", "Sample report", [] { return std::make_unique<TextExport>(); }},
};

// What happened to the names of a folder, through inotify: (event mask, name) in order.
class FolderEvents {
public:
    explicit FolderEvents(const QString& folder) {
        m_fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        if (m_fd >= 0)
            m_watch = inotify_add_watch(m_fd, QFile::encodeName(folder).constData(),
                                        IN_CREATE | IN_DELETE | IN_MODIFY | IN_OPEN | IN_MOVED_FROM |
                                            IN_MOVED_TO | IN_CLOSE_WRITE);
    }
    ~FolderEvents() {
        if (m_fd >= 0)
            close(m_fd);
    }
    bool valid() const { return m_fd >= 0 && m_watch >= 0; }
    // The events so far.
    QList<std::pair<quint32, QString>> read() const {
        QList<std::pair<quint32, QString>> events;
        alignas(inotify_event) char buffer[16384];
        for (ssize_t n; (n = ::read(m_fd, buffer, sizeof buffer)) > 0;)
            for (char* p = buffer; p < buffer + n;) {
                const auto* e = reinterpret_cast<const inotify_event*>(p);
                events.append({e->mask, e->len ? QFile::decodeName(e->name) : QString()});
                p += sizeof(inotify_event) + e->len;
            }
        return events;
    }

private:
    int m_fd = -1;
    int m_watch = -1;
};

// Files larger than `bytes` cannot be written by this process while it lives, as on a full disk.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_old);
        rlimit limit = m_old;
        limit.rlim_cur = bytes;
        m_set = setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }
    bool set() const { return m_set; }

private:
    rlimit m_old{};
    void (*m_oldHandler)(int) = nullptr;
    bool m_set = false;
};

class NothingLostExcelExportTest : public TestHome {
protected:
    void SetUp() override {
        TestHome::SetUp();
        ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("out"))));
        sample = NewSampleReport();
        sample->Run();
        ASSERT_EQ(sample->Pages().Count(), 2);
    }
    QStringList folder() const {
        return QDir(path(QStringLiteral("out")))
            .entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
    }

    std::shared_ptr<ActiveReport> sample;
    const QByteArray oldFile = "the export of an earlier day";
};

} // namespace

// Each filter writes its file elsewhere and renames it over the old one: the folder sees the name arrive
// by a rename only, never removed, created or written in place, and nothing else is left in the folder.
TEST_F(NothingLostExcelExportTest, AnExportReplacesTheOldFileInOneStep) {
    for (const Filter& f : kFilters) {
        SCOPED_TRACE(f.file);
        const QString name = QLatin1String(f.file);
        writeBytes(QStringLiteral("out/") + name, oldFile);
        FolderEvents events(path(QStringLiteral("out")));
        ASSERT_TRUE(events.valid());
        const auto filter = f.make();
        filter->FileName = path(QStringLiteral("out/") + name);
        filter->Export(sample->Pages().list());

        QStringList onTarget;
        for (const auto& [mask, n] : events.read())
            if (n == name)
                onTarget << (mask & IN_MOVED_TO ? QStringLiteral("moved in")
                             : mask & IN_DELETE ? QStringLiteral("removed")
                             : mask & IN_CREATE ? QStringLiteral("created")
                             : mask & IN_MODIFY ? QStringLiteral("written")
                             : mask & IN_OPEN   ? QStringLiteral("opened")
                                                : QStringLiteral("other %1").arg(mask, 0, 16));
        EXPECT_EQ(onTarget, QStringList{QStringLiteral("moved in")});
        EXPECT_TRUE(readBytes(QStringLiteral("out/") + name).contains(f.start));
        EXPECT_EQ(folder(), QStringList{name});
        QFile::remove(filter->FileName);
    }
}

// A write that fails (files limited to a few hundred bytes, as on a full disk) throws, keeps the old file
// as it was and leaves nothing beside it.
TEST_F(NothingLostExcelExportTest, AFailedExportLeavesTheOldFileWhole) {
    for (const Filter& f : kFilters) {
        SCOPED_TRACE(f.file);
        const QString name = QLatin1String(f.file);
        writeBytes(QStringLiteral("out/") + name, oldFile);
        const auto filter = f.make();
        filter->FileName = path(QStringLiteral("out/") + name);
        {
            FileSizeLimit limit(400);
            ASSERT_TRUE(limit.set());
            EXPECT_THROW(filter->Export(sample->Pages().list()), VbError);
        }
        EXPECT_EQ(readBytes(QStringLiteral("out/") + name), oldFile);
        EXPECT_EQ(folder(), QStringList{name});
        QFile::remove(filter->FileName);
    }
}
