// The list of words nasm reserves, checked against the nasm installed: every word of the list
// is refused as a label, and every other word nasm refuses as a label is in the list.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <regex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "common/asm/asm_syntax.h"
#include "test_folder.h"

extern char** environ;

namespace common::testing {
namespace {

namespace fs = std::filesystem;

std::string lower(std::string word) {
    for (char& c : word) c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    return word;
}

std::string upper(std::string word) {
    for (char& c : word) c = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    return word;
}

// The nasm program on PATH, or an empty path.
fs::path find_nasm() {
    const char* path = std::getenv("PATH");
    std::string folders = path != nullptr ? path : "";
    for (std::size_t begin = 0; begin <= folders.size();) {
        std::size_t end = folders.find(':', begin);
        if (end == std::string::npos) end = folders.size();
        const fs::path candidate = fs::path(folders.substr(begin, end - begin)) / "nasm";
        if (access(candidate.c_str(), X_OK) == 0) return candidate;
        begin = end + 1;
    }
    return {};
}

std::string read_all(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class Nasm {
  public:
    Nasm(fs::path program, fs::path folder) : program_(std::move(program)), folder_(folder) {}

    // Assembles `source`; what nasm wrote to standard error (errors and warnings), and whether
    // it ended without an error.
    bool assemble(const std::string& source, const std::string& name, std::string& messages) {
        const fs::path input = folder_ / (name + ".asm");
        const fs::path errors = folder_ / (name + ".err");
        // nasm removes its output file after an error: never name a file of the system here.
        const fs::path output = folder_ / (name + ".bin");
        std::ofstream(input, std::ios::binary) << source;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 2, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0600);
        const std::string program = program_.string();
        const std::string in = input.string();
        const std::string out = output.string();
        std::vector<char*> argv = {const_cast<char*>(program.c_str()),
                                   const_cast<char*>("-f"),
                                   const_cast<char*>("bin"),
                                   const_cast<char*>("-o"),
                                   const_cast<char*>(out.c_str()),
                                   const_cast<char*>(in.c_str()),
                                   nullptr};
        pid_t pid = 0;
        const int spawned =
            posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        int status = -1;
        if (spawned == 0) waitpid(pid, &status, 0);
        messages = read_all(errors);
        return spawned == 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }

    // Whether nasm refuses `word` as a label: "WORD: db 1" with a reference to it, or
    // "WORD db 1", gives an error or a warning.
    bool refuses_alone(const std::string& word, const std::string& name) {
        std::string messages;
        const bool colon = assemble(word + ": db 1\ndw " + word + "\n", name, messages);
        if (!colon || !messages.empty()) return true;
        const bool plain = assemble(word + " db 1\n", name, messages);
        return !plain || !messages.empty();
    }

    // The words of `words` whose lines drew a message when all of them were assembled at once,
    // each after a label of its own so that a local label finds a parent of its own.
    std::set<std::string> refused_together(const std::vector<std::string>& words) {
        std::string colon;
        std::string plain;
        for (std::size_t i = 0; i < words.size(); ++i) {
            const std::string parent = "Zq" + std::to_string(i) + ":\n";
            colon += parent + words[i] + ": db 1\ndw " + words[i] + "\n";
            plain += parent + words[i] + " db 1\n";
        }
        std::set<std::string> refused;
        const auto gather = [&](const std::string& source, std::size_t lines_per_word) {
            std::string messages;
            assemble(source, "together", messages);
            static const std::regex place(R"(together\.asm:(\d+):)");
            for (auto it = std::sregex_iterator(messages.begin(), messages.end(), place);
                 it != std::sregex_iterator(); ++it) {
                const std::size_t line = std::stoul((*it)[1].str());
                const std::size_t index = (line - 1) / lines_per_word;
                if (index < words.size()) refused.insert(words[index]);
            }
        };
        gather(colon, 3);
        gather(plain, 2);
        return refused;
    }

  private:
    fs::path program_;
    fs::path folder_;
};

// Words to try: every run of label characters in the nasm program and each of its tails (the
// linker keeps "mov" as the tail of a longer name), every word of one or two characters, the
// numbered register families, and the list itself in lower and upper case.
std::set<std::string> candidate_words(const fs::path& nasm) {
    const std::string program = read_all(nasm);
    std::set<std::string> words;
    const auto label_char = [](char c) { return in_class(c, kLabelChar); };
    for (std::size_t i = 0; i < program.size();) {
        if (!label_char(program[i])) {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < program.size() && label_char(program[end])) ++end;
        for (std::size_t k = i; k < end; ++k) {
            if (in_class(program[k], kLabelStart)) words.insert(lower(program.substr(k, end - k)));
        }
        i = end;
    }
    const std::string letters = "abcdefghijklmnopqrstuvwxyz";
    for (char a : letters) {
        words.insert(std::string(1, a));
        for (char b : letters + "0123456789") words.insert(std::string{a, b});
    }
    for (int n = 0; n < 64; ++n) {
        for (const char* family :
             {"r", "xmm", "ymm", "zmm", "tmm", "k", "cr", "dr", "tr", "st", "mm", "bnd"}) {
            words.insert(family + std::to_string(n));
        }
        for (const char* size : {"b", "w", "d", "l"}) words.insert("r" + std::to_string(n) + size);
    }
    for (const std::string_view word : for_tests::reserved_words()) {
        words.insert(std::string(word));
        words.insert(upper(std::string(word)));
    }
    return words;
}

TEST(ReservedWords, ListIsLowerCaseLabelShapedAndInOrder) {
    const auto words = for_tests::reserved_words();
    ASSERT_FALSE(words.empty());
    EXPECT_TRUE(std::is_sorted(words.begin(), words.end()));
    EXPECT_EQ(std::adjacent_find(words.begin(), words.end()), words.end());
    for (const std::string_view word : words) {
        SCOPED_TRACE(word);
        EXPECT_EQ(lower(std::string(word)), word);
        EXPECT_EQ(label_fault(word), LabelFault::Reserved);
        EXPECT_TRUE(is_reserved_word(upper(std::string(word))));
    }
}

TEST(ReservedWords, NasmAgreesWithTheList) {
    const fs::path nasm = find_nasm();
    if (nasm.empty()) GTEST_SKIP() << "nasm is not installed";
    const TestFolder files;
    const fs::path folder = files.path().toStdString();

    // Assembled together first, again and again without the words that drew a message, until
    // what is left assembles without one: those words nasm takes as labels.
    Nasm together(nasm, folder);
    std::vector<std::string> left;
    for (const std::string& word : candidate_words(nasm)) left.push_back(word);
    std::set<std::string> refused;
    for (std::set<std::string> drew = together.refused_together(left); !drew.empty();
         drew = together.refused_together(left)) {
        refused.insert(drew.begin(), drew.end());
        std::erase_if(left, [&](const std::string& word) { return drew.count(word) > 0; });
    }
    std::vector<std::string> taken_but_listed;
    for (const std::string& word : left) {
        if (is_reserved_word(word)) taken_but_listed.push_back(word);
    }
    EXPECT_TRUE(taken_but_listed.empty()) << "nasm takes these listed words as labels: "
                                          << ::testing::PrintToString(taken_but_listed);

    // A word may draw a message from the lines before it, so each is tried alone where the
    // list and the first try differ, and every listed word is tried alone.
    std::vector<std::string> alone;
    for (const std::string& word : refused) {
        if (!is_reserved_word(word)) alone.push_back(word);
    }
    const std::size_t unlisted = alone.size();
    for (const std::string_view word : for_tests::reserved_words()) alone.emplace_back(word);
    std::vector<char> refuses(alone.size(), 0);
    std::atomic<std::size_t> next{0};
    std::vector<std::thread> workers;
    for (int w = 0; w < 4; ++w) {
        workers.emplace_back([&, w] {
            Nasm own(nasm, folder);
            const std::string name = "alone" + std::to_string(w);
            for (std::size_t i = next++; i < alone.size(); i = next++) {
                refuses[i] = own.refuses_alone(alone[i], name) ? 1 : 0;
            }
        });
    }
    for (std::thread& worker : workers) worker.join();

    std::vector<std::string> missing;
    std::vector<std::string> taken;
    for (std::size_t i = 0; i < alone.size(); ++i) {
        if (i < unlisted && refuses[i]) missing.push_back(alone[i]);
        if (i >= unlisted && !refuses[i]) taken.push_back(alone[i]);
    }
    EXPECT_TRUE(missing.empty()) << "nasm refuses these words as labels, which the list lacks: "
                                 << ::testing::PrintToString(missing);
    EXPECT_TRUE(taken.empty()) << "nasm takes these listed words as labels alone: "
                               << ::testing::PrintToString(taken);
}

}  // namespace
}  // namespace common::testing
