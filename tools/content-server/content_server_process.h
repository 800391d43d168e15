#pragma once
// Runs the content server as a child process on a free loopback port, for tests and
// benchmarks: it serves `dir` (under "/") with the given extra options (faults, prefixes)
// and is killed when the object goes.

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

extern char** environ;

namespace content_server {

class ContentServerProcess {
public:
    explicit ContentServerProcess(const std::filesystem::path& dir,
                                  std::vector<std::string> extra = {}) {
        std::vector<std::string> args{program(), "--port", "0", "--dir", dir.string()};
        args.insert(args.end(), extra.begin(), extra.end());
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);

        int out[2];
        if (pipe(out) != 0) throw std::runtime_error("content server: no pipe");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        const int failed = posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(out[1]);
        if (failed != 0) {
            close(out[0]);
            throw std::runtime_error("content server: cannot start " + args[0]);
        }
        const std::string line = readLine(out[0]);
        close(out[0]);
        const auto colon = line.rfind(':');
        if (line.rfind("listening on ", 0) != 0 || colon == std::string::npos) {
            stop();
            throw std::runtime_error("content server did not start: \"" + line + "\"");
        }
        port_ = std::stoi(line.substr(colon + 1));
    }
    ~ContentServerProcess() { stop(); }
    ContentServerProcess(const ContentServerProcess&) = delete;
    ContentServerProcess& operator=(const ContentServerProcess&) = delete;

    int port() const { return port_; }
    // "http://127.0.0.1:PORT/" followed by `path`.
    std::string url(const std::string& path = "") const {
        return "http://127.0.0.1:" + std::to_string(port_) + "/" + path;
    }

    static std::string program() { return TAVRO_BINARY_DIR "/tools/content-server/content-server"; }

private:
    // The first line the server prints, waiting at most ten seconds.
    static std::string readLine(int fd) {
        std::string line;
        char c = 0;
        pollfd p{fd, POLLIN, 0};
        while (poll(&p, 1, 10000) > 0 && read(fd, &c, 1) == 1 && c != '\n') line += c;
        return line;
    }
    void stop() {
        if (pid_ <= 0) return;
        kill(pid_, SIGKILL);  // nothing to flush: killing is quickest
        waitpid(pid_, nullptr, 0);
        pid_ = 0;
    }

    pid_t pid_ = 0;
    int port_ = 0;
};

}  // namespace content_server
