# Shared by the README tests: the README's code blocks as text. Set `readme` (the README's path)
# before calling them.

# Prints the lines of the sh blocks in the README's "Command line" section, up to the next
# heading of its level.
readme_command_lines() {
  awk '
    /^## / { section = ($0 == "## Command line") }
    section && /^```/ { inside = !inside && ($0 == "```sh"); next }
    section && inside && NF { print }' "$readme"
}

# Prints the body of the README's first fenced block of the language $1; fails when it has none.
readme_block() {
  awk -v fence="\`\`\`$1" '
    $0 == fence { inside = 1; found = 1; next }
    inside && /^```/ { exit }
    inside { print }
    END { if (!found) exit 1 }' "$readme"
}
