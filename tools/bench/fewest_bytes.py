"""The fewest bytes that change what one key changed on the screen.

A program's output is replayed through a terminal emulator (Debian's python3-pyte, with the colour
numbers kept as sent and ECMA-48's REP added, as xterm-256color's terminfo has it). For each key
the cells that differ between the screen before and after it are taken; the fewest bytes are
those of a writer that knows the terminal's state and sends, run after run in the order of the
rows, the shortest cursor move (CUP, CUU/CUD or line feeds, CUF/CUB, backspaces, CR, CHA, VPA, or
a rewrite of the unchanged cells between when that is shorter), the shortest SGR change from the
look before (the changed parameters, or a reset with the new look's), and the characters' UTF-8
bytes (runs of one character through REP where shorter); then the cursor to where the program
left it. The rows are taken in turn from any changed row on (back to the top after the last),
each order also with the cursor's row last, and the cheapest counts. Erasing is not used: an
erased cell takes the background alone, not the cell's look."""

import sys

try:
    import pyte
except ImportError:  # Debian's package, where another Python runs the script
    sys.path.append("/usr/lib/python3/dist-packages")
    import pyte

DEFAULT_LOOK = (39, 49, False, False)  # foreground, background, bold, reverse


class LookScreen(pyte.Screen):
    """pyte's screen with each cell's look as the colour numbers sent (pyte turns 90-97 into bold
    and a colour name), and REP, which repeats the last character drawn."""

    def __init__(self, columns, rows):
        super().__init__(columns, rows)
        self.look = DEFAULT_LOOK
        self.last_drawn = None

    def reset(self):
        super().reset()
        self.look = DEFAULT_LOOK
        self.last_drawn = None

    def select_graphic_rendition(self, *attrs, private=False):
        foreground, background, bold, reverse = self.look
        for attr in attrs or (0,):
            if attr == 0:
                foreground, background, bold, reverse = DEFAULT_LOOK
            elif attr == 1:
                bold = True
            elif attr == 22:
                bold = False
            elif attr == 7:
                reverse = True
            elif attr == 27:
                reverse = False
            elif 30 <= attr <= 39 or 90 <= attr <= 97:
                foreground = attr
            elif 40 <= attr <= 49 or 100 <= attr <= 107:
                background = attr
        self.look = (foreground, background, bold, reverse)
        self.cursor.attrs = self.cursor.attrs._replace(fg=foreground, bg=background, bold=bold, reverse=reverse)

    def draw(self, data):
        super().draw(data)
        if data:
            self.last_drawn = data[-1]

    def repeat_last(self, count=1, private=False):
        if self.last_drawn is not None:
            self.draw(self.last_drawn * max(count, 1))


class LookStream(pyte.ByteStream):
    csi = dict(pyte.ByteStream.csi, b="repeat_last")


def digits(number):
    return len(str(number))


def csi_count(count):
    """CSI count final, the count left out where it is 1."""
    return 3 + (digits(count) if count != 1 else 0)


def absolute_move(row, column):
    return 3 + (digits(row) if row > 1 or column > 1 else 0) + (1 + digits(column) if column > 1 else 0)


def move_cost(at, row, column):
    """Bytes of the shortest move from at ((row, column), None where unknown) to row, column
    (1-based)."""
    best = absolute_move(row, column)
    if at is None:
        return best
    from_row, from_column = at
    if (from_row, from_column) == (row, column):
        return 0
    if row > from_row:
        vertical = min(row - from_row, csi_count(row - from_row))  # line feeds, or CUD
    elif row < from_row:
        vertical = csi_count(from_row - row)
    else:
        vertical = 0
    if row != from_row:
        vertical = min(vertical, 3 + digits(row))  # VPA
    if column == from_column:
        horizontal = 0
    elif column == 1:
        horizontal = 1  # CR
    elif column > from_column:
        horizontal = csi_count(column - from_column)
    else:
        horizontal = min(from_column - column, csi_count(from_column - column))  # backspaces, or CUB
    if column != from_column:
        horizontal = min(horizontal, 3 + digits(column))  # CHA
    return min(best, vertical + horizontal)


SGR_PARAMETER = {True: "1", False: "22"}
REVERSE_PARAMETER = {True: "7", False: "27"}


def sgr_cost(old, new):
    """Bytes of the shortest select graphic rendition from look old (None where unknown) to new."""
    if old == new:
        return 0
    after_reset = []
    if new[2]:
        after_reset.append("1")
    if new[3]:
        after_reset.append("7")
    if new[0] != 39:
        after_reset.append(str(new[0]))
    if new[1] != 49:
        after_reset.append(str(new[1]))
    reset = 3 + (1 + len(";".join(after_reset)) if after_reset else 0)  # CSI m, or CSI ; params m
    if old is None:
        return reset
    changed = []
    if old[2] != new[2]:
        changed.append(SGR_PARAMETER[new[2]])
    if old[3] != new[3]:
        changed.append(REVERSE_PARAMETER[new[3]])
    if old[0] != new[0]:
        changed.append(str(new[0]))
    if old[1] != new[1]:
        changed.append(str(new[1]))
    return min(reset, 3 + len(";".join(changed)))


def cell_look(cell):
    return (cell.fg if isinstance(cell.fg, int) else 39, cell.bg if isinstance(cell.bg, int) else 49,
            cell.bold, cell.reverse)


def cell_key(cell):
    return (cell.data,) + cell_look(cell)


def snapshot(screen):
    cells = [[cell_key(screen.buffer[y][x]) for x in range(screen.columns)] for y in range(screen.lines)]
    at = None if screen.cursor.x >= screen.columns else (screen.cursor.y + 1, screen.cursor.x + 1)
    return cells, at, screen.look


def run_bytes(text):
    """The bytes of a run of cells' characters, repeats of one character sent through REP where shorter."""
    total, index = 0, 0
    while index < len(text):
        end = index
        while end < len(text) and text[end] == text[index]:
            end += 1
        size = len(text[index].encode())
        count = end - index
        total += size + min((count - 1) * size, 3 + digits(count - 1)) if count > 1 else size
        index = end
    return total


def write_cost(before, after, order, columns):
    """Bytes of the greedy writer over the changed cells, the rows taken in order."""
    cells_before, at, look = before
    cells_after, cursor, _ = after
    total = 0
    for row in order:
        old, new = cells_before[row - 1], cells_after[row - 1]
        column = 1
        while column <= columns:
            if old[column - 1] == new[column - 1]:
                column += 1
                continue
            # The cheaper way here from where the last run ended: a move, or the unchanged cells
            # between rewritten in their looks.
            arrive = move_cost(at, row, column) + sgr_cost(look, new[column - 1][1:])
            if at is not None and at[0] == row and at[1] < column:
                rewrite, rewrite_look = 0, look
                for gap in range(at[1], column + 1):
                    cell = new[gap - 1]
                    rewrite += sgr_cost(rewrite_look, cell[1:]) + (len(cell[0].encode()) if gap < column else 0)
                    rewrite_look = cell[1:]
                arrive = min(arrive, rewrite)
            total += arrive
            look = new[column - 1][1:]
            # The run: cells that change, one look after the other.
            end = column
            while end <= columns and old[end - 1] != new[end - 1]:
                if new[end - 1][1:] != look:
                    break
                end += 1
            total += run_bytes([new[x - 1][0] for x in range(column, end)])
            at = (row, end) if end <= columns else None
            column = end
    if cursor is not None:
        total += move_cost(at, *cursor)
    return total


def fewest_bytes(before, after, columns):
    """The cheapest of the rows taken in turn from any changed row on (round to the first after the
    last), each with the cursor's row in its place or last."""
    changed = [row for row in range(1, len(after[0]) + 1) if before[0][row - 1] != after[0][row - 1]]
    if not changed:
        return write_cost(before, after, [], columns)
    cursor_row = after[1][0] if after[1] is not None else None
    orders = []
    for start in range(len(changed)):
        order = changed[start:] + changed[:start]
        orders.append(order)
        if cursor_row in order:
            orders.append([row for row in order if row != cursor_row] + [cursor_row])
    return min(write_cost(before, after, order, columns) for order in orders)


def fewest_per_key(output, windows, rows, columns=80):
    """The fewest bytes of each key: output is all a program wrote to its terminal, windows the
    (start, end) offsets in it of each key's bytes."""
    screen = LookScreen(columns, rows)
    stream = LookStream(screen)
    fed = 0
    result = []
    for start, finish in windows:
        stream.feed(output[fed:start])
        before = snapshot(screen)
        stream.feed(output[start:finish])
        fed = finish
        result.append(fewest_bytes(before, snapshot(screen), columns))
    return result
