#!/usr/bin/env python3
"""Writes the shipped levels from the tables below: the level catalogue, the level and
sub-level assets, one board template per board, the hint sprite sets, and the emoji and sprite
assets the boards use. Nothing here needs compiling: a new board is a new line in BOARDS, a new
level or step a new line in LEVELS.

Every board is laid out by one rule (see `layout`), from its number of slots, so that it fits
the 540x960 portrait screen between the heads-up display and the tray.

Usage: python3 tools/make_levels.py             write into assets/
       python3 tools/make_levels.py --out DIR   write into DIR, laid out as assets/ is
       python3 tools/make_levels.py --check     compare with assets/; list what differs, exit 1
"""
import json
import os
import sys
import tempfile
import zlib

# The folders this tool owns under the assets root: it writes all of them, and a file in them
# that it does not write is stale.
OWNED = ["levels", "board/emojis", "board/sprites/emoji"]

# Every picture a board shows: id -> (emoji, name). The name is the piece's display name.
EMOJI = {
    # farm and pets
    "cow": ("🐄", "Cow"), "bee": ("🐝", "Bee"), "chicken": ("🐔", "Chicken"),
    "milk": ("🥛", "Milk"), "honey": ("🍯", "Honey"), "egg": ("🥚", "Egg"),
    "dog": ("🐶", "Dog"), "bone": ("🦴", "Bone"), "cat": ("🐱", "Cat"), "fish": ("🐟", "Fish"),
    "rabbit": ("🐰", "Rabbit"), "carrot": ("🥕", "Carrot"), "mouse": ("🐭", "Mouse"),
    "cheese": ("🧀", "Cheese"), "monkey": ("🐵", "Monkey"), "banana": ("🍌", "Banana"),
    "squirrel": ("🐿️", "Squirrel"), "chestnut": ("🌰", "Chestnut"), "bird": ("🐦", "Bird"),
    "bug": ("🐛", "Bug"), "frog": ("🐸", "Frog"), "fly": ("🪰", "Fly"), "koala": ("🐨", "Koala"),
    "leaf": ("🌿", "Leaf"), "horse": ("🐴", "Horse"), "grain": ("🌾", "Grain"), "bear": ("🐻", "Bear"),
    # where things grow
    "palm": ("🌴", "Palm"), "coconut": ("🥥", "Coconut"), "tree": ("🌳", "Tree"), "apple": ("🍎", "Apple"),
    "seedling": ("🌱", "Seedling"),
    # weather
    "sun": ("🌞", "Sun"), "cap": ("🧢", "Cap"), "sunglasses": ("🕶️", "Sunglasses"),
    "rain": ("🌧️", "Rain"), "umbrella": ("☂️", "Umbrella"), "closed_umbrella": ("🌂", "Closed Umbrella"),
    "cold": ("🥶", "Cold"), "scarf": ("🧣", "Scarf"), "gloves": ("🧤", "Gloves"),
    "wind": ("🌬️", "Wind"), "kite": ("🪁", "Kite"), "beach": ("🏖️", "Beach"), "swimsuit": ("🩱", "Swimsuit"),
    "bed": ("🛏️", "Bed"),
    # travel
    "road": ("🛣️", "Road"), "car": ("🚗", "Car"), "bus": ("🚌", "Bus"), "rails": ("🛤️", "Rails"),
    "steam_engine": ("🚂", "Steam Engine"), "train": ("🚆", "Train"), "sea": ("🌊", "Sea"),
    "sailboat": ("⛵", "Sailboat"), "ship": ("🚢", "Ship"), "moon": ("🌕", "Full Moon"),
    "rocket": ("🚀", "Rocket"), "mountain": ("🏔️", "Mountain"), "cable_car": ("🚠", "Cable Car"),
    "sky": ("🌤️", "Sky"), "airplane": ("✈️", "Airplane"), "helicopter": ("🚁", "Helicopter"),
    # opposites
    "fire": ("🔥", "Fire"), "ice": ("🧊", "Ice"), "up": ("⬆️", "Up"), "down": ("⬇️", "Down"),
    "crescent": ("🌙", "Moon"), "happy": ("😀", "Happy"), "sad": ("😢", "Sad"),
    "turtle": ("🐢", "Turtle"), "leopard": ("🐆", "Leopard"), "hare": ("🐇", "Hare"),
    "thumbs_up": ("👍", "Thumbs Up"), "thumbs_down": ("👎", "Thumbs Down"), "whale": ("🐳", "Whale"),
    "sleepy": ("😴", "Sleepy"),
    # made from
    "potato": ("🥔", "Potato"), "fries": ("🍟", "Fries"), "corn": ("🌽", "Corn"), "popcorn": ("🍿", "Popcorn"),
    "grapes": ("🍇", "Grapes"), "juice": ("🧃", "Juice"), "bread": ("🍞", "Bread"),
    "croissant": ("🥐", "Croissant"), "ice_cream": ("🍦", "Ice Cream"), "pie": ("🥧", "Pie"),
    "sushi": ("🍣", "Sushi"), "fried_egg": ("🍳", "Fried Egg"), "tea": ("🍵", "Tea"),
    # colours
    "red": ("🟥", "Red"), "yellow": ("🟨", "Yellow"), "green": ("🟩", "Green"), "purple": ("🟪", "Purple"),
    "orange_square": ("🟧", "Orange"), "brown": ("🟫", "Brown"), "blue": ("🟦", "Blue"),
    "strawberry": ("🍓", "Strawberry"), "lemon": ("🍋", "Lemon"), "kiwi": ("🥝", "Kiwi"), "pear": ("🍐", "Pear"),
    "eggplant": ("🍆", "Eggplant"), "orange": ("🍊", "Orange Fruit"), "blueberries": ("🫐", "Blueberries"),
    "droplet": ("💧", "Droplet"), "cherries": ("🍒", "Cherries"), "broccoli": ("🥦", "Broccoli"),
    # party
    "pumpkin": ("🎃", "Pumpkin"), "ghost": ("👻", "Ghost"), "candy": ("🍬", "Candy"),
    "xmas_tree": ("🎄", "Christmas Tree"), "gift": ("🎁", "Gift"), "santa": ("🎅", "Santa"),
    "cake": ("🎂", "Birthday Cake"), "balloon": ("🎈", "Balloon"), "candle": ("🕯️", "Candle"),
    "cupid": ("💘", "Heart"), "rose": ("🌹", "Rose"), "chocolate": ("🍫", "Chocolate"),
    "fireworks": ("🎆", "Fireworks"), "popper": ("🎉", "Party Popper"), "chick": ("🐣", "Chick"),
    # sports
    "swimmer": ("🏊", "Swimmer"), "goggles": ("🥽", "Goggles"), "cyclist": ("🚴", "Cyclist"),
    "bicycle": ("🚲", "Bicycle"), "skier": ("⛷️", "Skier"), "skis": ("🎿", "Skis"),
    "golfer": ("🏌️", "Golfer"), "flag": ("⛳", "Golf Flag"), "target": ("🎯", "Target"),
    "bow": ("🏹", "Bow"), "jockey": ("🏇", "Jockey"), "racehorse": ("🐎", "Racehorse"),
    "paddle": ("🏓", "Paddle"), "boxing_glove": ("🥊", "Boxing Glove"),
    # things that go together
    "lock": ("🔒", "Lock"), "key": ("🔑", "Key"), "needle": ("🪡", "Needle"), "thread": ("🧵", "Thread"),
    "brush": ("🖌️", "Paintbrush"), "palette": ("🎨", "Palette"), "flashlight": ("🔦", "Flashlight"),
    "battery": ("🔋", "Battery"), "envelope": ("✉️", "Envelope"), "postbox": ("📮", "Postbox"),
    "socks": ("🧦", "Socks"), "sneaker": ("👟", "Sneaker"), "butter": ("🧈", "Butter"),
    "tooth": ("🦷", "Tooth"), "toothbrush": ("🪥", "Toothbrush"), "cookie": ("🍪", "Cookie"),
    # what we wear
    "eye": ("👁️", "Eye"), "glasses": ("👓", "Glasses"), "foot": ("🦶", "Foot"), "boot": ("🥾", "Boot"),
    "hand": ("✋", "Hand"), "ring": ("💍", "Ring"), "lips": ("👄", "Lips"), "lipstick": ("💄", "Lipstick"),
    "head": ("🧑", "Head"), "top_hat": ("🎩", "Top Hat"), "giraffe": ("🦒", "Giraffe"),
    "backpack": ("🎒", "Backpack"), "shorts": ("🩳", "Shorts"),
    # fairy tales
    "wizard": ("🧙", "Wizard"), "wand": ("🪄", "Wand"), "vampire": ("🧛", "Vampire"), "bat": ("🦇", "Bat"),
    "prince": ("🤴", "Prince"), "crown": ("👑", "Crown"), "mermaid": ("🧜", "Mermaid"),
    "trident": ("🔱", "Trident"), "shell": ("🐚", "Shell"), "dragon": ("🐉", "Dragon"),
    "genie": ("🧞", "Genie"), "lamp": ("🪔", "Lamp"), "castle": ("🏰", "Castle"),
    # where animals live
    "camel": ("🐪", "Camel"), "desert": ("🏜️", "Desert"), "penguin": ("🐧", "Penguin"),
    "tropical_fish": ("🐠", "Tropical Fish"), "coral": ("🪸", "Coral"), "nest": ("🪺", "Nest"),
    "crab": ("🦀", "Crab"), "house": ("🏠", "House"),
    # tools
    "nut": ("🔩", "Nut and Bolt"), "wrench": ("🔧", "Wrench"), "log": ("🪵", "Log"), "saw": ("🪚", "Saw"),
    "axe": ("🪓", "Axe"), "paper": ("📄", "Paper"), "scissors": ("✂️", "Scissors"), "pencil": ("✏️", "Pencil"),
    "gem": ("💎", "Gem"), "pick": ("⛏️", "Pick"),
    # who helps
    "hurt": ("🤕", "Hurt"), "ambulance": ("🚑", "Ambulance"), "bandage": ("🩹", "Bandage"),
    "fire_engine": ("🚒", "Fire Engine"), "extinguisher": ("🧯", "Extinguisher"),
    "thief": ("🦹", "Thief"), "police_car": ("🚓", "Police Car"), "police_officer": ("👮", "Police Officer"),
    "sick": ("🤒", "Sick"), "pill": ("💊", "Pill"),
    # seasons
    "blossom": ("🌸", "Blossom"), "tulip": ("🌷", "Tulip"), "watermelon": ("🍉", "Watermelon"),
    "autumn": ("🍂", "Autumn Leaves"), "mushroom": ("🍄", "Mushroom"), "snowflake": ("❄️", "Snowflake"),
    "sled": ("🛷", "Sled"),
}

# One board per entry: a theme the cue pictures tell, its slots as "cue>answer" or
# "cue>answer|other" (a slot that takes either), the pieces beyond one answer per slot (decoys
# that fit no slot, or second answers), and a hint in which {id} puts that emoji's picture.
BOARDS = [
    # 3 slots
    ("farm_3", "Farm", "cow>milk bee>honey chicken>egg", "",
     "Each animal gives us food: {cow} milk, {bee} honey, {chicken} eggs."),
    ("pets_3", "Pets", "dog>bone cat>fish rabbit>carrot", "",
     "Feed the pets! The {dog} chews a bone and the {rabbit} munches a carrot."),
    ("grows_3", "Garden", "palm>coconut tree>apple seedling>carrot", "",
     "Where does it grow? {coconut} high on a palm, {carrot} under the ground."),
    ("weather_3", "Weather", "sun>cap rain>umbrella cold>scarf", "",
     "Dress for the weather: a {scarf} keeps you warm when it is cold."),
    ("travel_3", "Travel", "road>car rails>train sea>sailboat", "",
     "How does it travel? The {sailboat} needs water, the {train} needs rails."),
    ("sky_3", "Up and Away", "moon>rocket mountain>cable_car sky>airplane", "",
     "A {rocket} flies to the moon; a {cable_car} climbs the mountain."),
    ("made_3", "Made From", "potato>fries corn>popcorn grapes>juice", "",
     "What is it made from? {popcorn} pops from corn, {juice} is squeezed grapes."),
    # 4 slots
    ("pets_4", "Pets", "mouse>cheese monkey>banana bird>bug squirrel>chestnut", "",
     "The {squirrel} buries nuts; the {bird} hunts for bugs."),
    ("opposites_4", "Opposites", "fire>ice up>down sun>crescent happy>sad", "",
     "Find each opposite: hot and cold, up and down, day and night, happy and sad."),
    ("party_4", "Party Time", "pumpkin>ghost xmas_tree>gift cake>balloon cupid>rose", "",
     "Which party? A {ghost} at Halloween, a {rose} on Valentine's Day."),
    ("sports_4", "Sports", "swimmer>goggles cyclist>bicycle skier>skis target>bow", "",
     "What do they need? The {swimmer} wears goggles; the {target} waits for an arrow."),
    ("pairs_4", "Best Friends", "lock>key needle>thread brush>palette flashlight>battery", "",
     "Things that go together: the {flashlight} needs a battery to shine."),
    ("colours_4", "Colours",
     "red>strawberry|apple yellow>banana|lemon green>kiwi|pear purple>grapes|eggplant", "",
     "Match each fruit to its colour: the {lemon} is yellow, the {eggplant} purple."),
    ("homes_4", "Animal Homes", "camel>desert penguin>ice tropical_fish>coral|sea monkey>palm|tree", "house",
     "Where do they live? The {camel} in the desert; no wild animal here lives in a {house}."),
    # 4 to 5 slots, first decoys and second answers
    ("weather_4", "Weather", "sun>cap|sunglasses rain>umbrella|closed_umbrella cold>scarf|gloves wind>kite",
     "sunglasses",
     "Both {cap} and {sunglasses} suit the sun; only one fits there. A {kite} loves the wind."),
    ("emergency_4", "Who Helps?",
     "fire>fire_engine|extinguisher hurt>ambulance|bandage thief>police_car|police_officer sick>pill", "bus",
     "Call for help: {fire} needs firefighters, {thief} the police. The {bus} is no help."),
    ("made_5", "Made From", "potato>fries corn>popcorn grain>bread|croissant milk>cheese|ice_cream apple>pie",
     "sushi",
     "Bread is baked from {grain}, cheese is made from {milk}. The {sushi} needs a fish."),
    ("wear_5", "What We Wear", "eye>glasses foot>sneaker|boot hand>gloves|ring lips>lipstick head>top_hat|cap",
     "shorts",
     "Where does it go? {glasses} on the eyes, {lipstick} on the lips. No legs here for {shorts}."),
    ("fairy_5", "Fairy Tales", "wizard>wand vampire>bat prince>crown mermaid>trident|shell dragon>fire",
     "pumpkin",
     "The {wizard} waves a wand, the {dragon} breathes fire. The {pumpkin} waits for Cinderella."),
    ("tools_5", "Toolbox", "nut>wrench log>saw|axe paper>scissors|pencil gem>pick thread>needle", "battery",
     "Pick the tool: a {wrench} turns a nut, a {pick} digs for gems. The {battery} is not a tool."),
    ("seasons_4", "Seasons", "blossom>tulip|chick beach>watermelon|ice_cream autumn>mushroom|pumpkin "
     "snowflake>skis|sled", "chick",
     "Spring {blossom}, summer {beach}, autumn {autumn}, winter {snowflake}: one thing for each."),
    ("pets_5", "Pets", "dog>bone cat>fish frog>fly koala>leaf horse>grain", "banana",
     "The {frog} snaps flies, the {koala} chews leaves. No monkey wants the {banana}."),
    ("opposites_5", "Opposites", "fire>ice turtle>leopard|hare up>down thumbs_up>thumbs_down happy>sad",
     "crescent",
     "The slow {turtle} wants something fast. The {crescent} has no sun here to pair with."),
    ("party_5", "Party Time", "pumpkin>ghost|candy xmas_tree>gift|santa cake>balloon|candle cupid>rose|chocolate "
     "fireworks>popper", "chick",
     "{fireworks} call for a {popper}. The {chick} is for Easter, and Easter is not here."),
    # 6 slots, two decoys
    ("pets_6", "Pets", "mouse>cheese monkey>banana squirrel>chestnut bird>bug bear>honey|fish rabbit>carrot",
     "bone leaf",
     "The {bear} takes honey or fish. No dog here for the {bone}, no koala for the {leaf}."),
    ("pairs_6", "Best Friends", "lock>key needle>thread brush>palette flashlight>battery envelope>postbox "
     "socks>sneaker", "butter toothbrush",
     "An {envelope} goes in the {postbox}. Nobody here needs {butter} or a {toothbrush}."),
    ("made_6", "Made From", "potato>fries corn>popcorn grain>bread|croissant grapes>juice fish>sushi "
     "egg>fried_egg", "pie cheese",
     "{sushi} comes from fish, the {fried_egg} from an egg. No apple or milk here."),
    ("colours_6", "Colours", "red>strawberry|apple yellow>banana|lemon green>kiwi|pear purple>grapes|eggplant "
     "orange_square>orange|carrot brown>potato|chestnut", "blueberries droplet",
     "Orange {orange_square} takes an {orange} or a {carrot}. There is no blue here."),
    ("sports_6", "Sports", "swimmer>goggles cyclist>bicycle skier>skis golfer>flag target>bow jockey>racehorse",
     "paddle boxing_glove",
     "The {golfer} aims for the {flag}; the {jockey} rides a horse. Nobody boxes here."),
    ("homes_6", "Animal Homes", "camel>desert penguin>ice tropical_fish>coral|sea monkey>palm|tree bird>nest "
     "crab>beach", "house castle",
     "The {bird} sits on its {nest}, the {crab} walks the beach. Nobody lives in a {castle}."),
    ("wear_6", "What We Wear", "eye>glasses foot>sneaker|boot hand>gloves|ring lips>lipstick head>top_hat|cap "
     "giraffe>scarf", "shorts backpack",
     "A long neck like the {giraffe}'s wants a {scarf}. Nothing here for {shorts} or {backpack}."),
    ("travel_6", "Travel", "road>car|bus rails>steam_engine|train sea>sailboat|ship moon>rocket "
     "mountain>cable_car sky>airplane|helicopter", "bus ship",
     "Two fit the road ({car}, {bus}) and two the sea ({sailboat}, {ship}): one each."),
    ("fairy_6", "Fairy Tales", "wizard>wand vampire>bat prince>crown mermaid>trident|shell dragon>fire genie>lamp",
     "pumpkin apple",
     "The {genie} lives in a {lamp}. The {apple} and {pumpkin} belong to other tales."),
    # 5 to 8 slots
    ("weather_5", "Weather", "sun>cap|sunglasses rain>umbrella|closed_umbrella cold>scarf|gloves wind>kite "
     "beach>swimsuit", "bed",
     "A {swimsuit} for the {beach}. The {bed} is for no weather at all."),
    ("opposites_6", "Opposites", "fire>ice turtle>leopard|hare up>down thumbs_up>thumbs_down happy>sad "
     "sun>crescent", "whale sleepy",
     "The {sun} shines by day, the {crescent} by night. The {whale} and {sleepy} have no partner."),
    ("party_6", "Party Time", "pumpkin>ghost|candy xmas_tree>gift|santa cake>balloon|candle cupid>rose|chocolate "
     "fireworks>popper chick>egg", "santa candle",
     "Easter's {chick} wants an {egg}; {fireworks} want a {popper}."),
    ("pets_7", "Pets", "dog>bone cat>fish rabbit>carrot mouse>cheese monkey>banana frog>fly koala>leaf",
     "grain chestnut",
     "No horse here for the {grain}, no squirrel for the {chestnut}."),
    ("made_7", "Made From", "potato>fries corn>popcorn grain>bread|croissant grapes>juice milk>cheese|ice_cream "
     "apple>pie fish>sushi", "fried_egg tea",
     "An {apple} goes into every pie. No egg here for the {fried_egg}; {tea} comes from leaves."),
    ("pairs_7", "Best Friends", "lock>key needle>thread brush>palette flashlight>battery envelope>postbox "
     "socks>sneaker bread>butter", "toothbrush milk",
     "{butter} goes on {bread}. No tooth for the {toothbrush}, no cookie for the {milk}."),
    ("colours_7", "Colours", "red>strawberry|apple yellow>banana|lemon green>kiwi|pear purple>grapes|eggplant "
     "orange_square>orange|carrot brown>potato|chestnut blue>blueberries|droplet", "apple lemon",
     "{blueberries} are blue. Red takes {strawberry} or {apple}, yellow {banana} or {lemon}."),
    ("made_8", "Made From", "potato>fries corn>popcorn grain>bread|croissant grapes>juice milk>cheese|ice_cream "
     "apple>pie fish>sushi egg>fried_egg", "honey tea",
     "{honey} is made by bees and {tea} from leaves: neither has a place here."),
    ("pets_8", "Pets", "dog>bone cat>fish rabbit>carrot mouse>cheese monkey>banana squirrel>chestnut bird>bug "
     "bear>honey|fish", "leaf fly",
     "The {cat} needs the {fish}, so the {bear} gets the {honey}."),
    ("pairs_8", "Best Friends", "lock>key needle>thread brush>palette flashlight>battery envelope>postbox "
     "socks>sneaker bread>butter tooth>toothbrush", "milk wrench",
     "The {tooth} wants a {toothbrush}. No cookie for the {milk}, no nut for the {wrench}."),
    ("animals_8", "Animal Friends", "cow>milk bee>honey chicken>egg horse>grain koala>leaf frog>fly "
     "bear>fish|honey squirrel>chestnut", "bone carrot",
     "The {bee} keeps its {honey}, so the {bear} goes fishing. No dog, no rabbit here."),
]

# The catalogue in play order: a board id, or a list of 2 to 4 board ids for a composite level.
LEVELS = [
    ["farm_3", "pets_3"],
    "grows_3",
    "weather_3",
    ["travel_3", "sky_3"],
    "made_3",
    "pets_4",
    "opposites_4",
    ["party_4", "sports_4"],
    "pairs_4",
    "colours_4",
    "homes_4",
    ["weather_4", "emergency_4", "made_5"],
    "wear_5",
    "fairy_5",
    "tools_5",
    ["seasons_4", "pets_5"],
    "opposites_5",
    "party_5",
    ["pets_6", "pairs_6", "made_6"],
    "colours_6",
    "sports_6",
    ["homes_6", "wear_6"],
    "travel_6",
    "fairy_6",
    ["weather_5", "opposites_6", "party_6", "pets_7"],
    "made_7",
    "pairs_7",
    ["colours_7", "made_8", "pets_8"],
    "pairs_8",
    "animals_8",
]

# --- the layout rule, in world units of the gameplay camera (orthographic size 5: the portrait
# screen shows y from -5 to 5 and x from -2.81 to 2.81) ---
MAX_SLOTS = 8
MAX_PIECES = 10           # the tray's two rows of five
HEAD_ROOM = 2.97          # below this the heads-up display (with a composite level's steps) is clear
TRAY_TOP = -2.3           # the tray's background starts here
HINT_Y = 2.6              # centre of the hint label, under the display
HINT_HEIGHT = 0.7         # two lines of hint
ROW_SLOT_Y = [0.55, -1.68]  # slot centres of the first and second row
CUE_ABOVE = 1.02          # cue picture centre above its slot
SLOT_SIZE = 0.9           # the slot template's collider
CUE_SCALE = 1.4           # cue pictures are shown larger than pieces
CARD_WIDTH = 1.15         # a card behind each cue and its slot keeps the pair together
CARD_MARGIN = 0.1
CARD_COLOUR = "#EDE1C8FF"
SPRITE_PPU = 210          # emoji sprites: 128 px tall glyphs, 0.61 units
HALF_WIDTH = 2.8125


def row_sizes(slots):
    """Up to four slots in one row; more in two, the first row taking the odd one."""
    return [slots] if slots <= 4 else [(slots + 1) // 2, slots // 2]


def spacing(count):
    return 1.5 if count <= 3 else 1.3


def layout(slots):
    """(x, y) of every slot centre, row by row, left to right."""
    points = []
    for row, count in enumerate(row_sizes(slots)):
        step = spacing(count)
        for i in range(count):
            points.append((round((i - (count - 1) / 2) * step, 3), ROW_SLOT_Y[row]))
    return points


def shuffled(items, seed_text):
    """The tray order: a fixed shuffle from the board's id, the same on every run."""
    state = zlib.crc32(seed_text.encode("utf-8"))
    items = list(items)
    for i in range(len(items) - 1, 0, -1):
        state = (1664525 * state + 1013904223) & 0xFFFFFFFF
        j = state % (i + 1)
        items[i], items[j] = items[j], items[i]
    return items


# --- reading the tables ---
class Board:
    def __init__(self, board_id, theme, slots, extra, hint):
        self.id = board_id
        self.theme = theme
        self.slots = []  # (cue id, [accepted ids])
        for spec in slots.split():
            cue, answers = spec.split(">")
            self.slots.append((cue, answers.split("|")))
        self.extra = extra.split()
        self.hint = hint
        self.pieces = shuffled([answers[0] for _, answers in self.slots] + self.extra, board_id)

    def template_path(self):
        return f"levels/boards/{self.id}.template.json"

    def hint_set_path(self):
        return f"levels/hints/{self.id}.asset.json"


def fail(message):
    sys.exit(f"make_levels: {message}")


def solvable(board):
    """Whether every slot can get a piece of its own from the tray (a matching)."""
    owner = {}

    def place(slot, seen):
        for piece in range(len(board.pieces)):
            if piece in seen or board.pieces[piece] not in board.slots[slot][1]:
                continue
            seen.add(piece)
            if piece not in owner or place(owner[piece], seen):
                owner[piece] = slot
                return True
        return False

    return all(place(slot, set()) for slot in range(len(board.slots)))


def check(boards, levels):
    for board in boards.values():
        ids = [cue for cue, _ in board.slots] + [a for _, answers in board.slots for a in answers] + board.extra
        for emoji_id in ids:
            if emoji_id not in EMOJI:
                fail(f"board {board.id}: unknown emoji id '{emoji_id}'")
        if not 3 <= len(board.slots) <= MAX_SLOTS:
            fail(f"board {board.id}: {len(board.slots)} slots, expected 3 to {MAX_SLOTS}")
        if len(board.pieces) > MAX_PIECES:
            fail(f"board {board.id}: {len(board.pieces)} pieces do not fit the tray ({MAX_PIECES})")
        if not solvable(board):
            fail(f"board {board.id}: the tray cannot fill every slot")
        for name in placeholders(board.hint):
            if name not in EMOJI:
                fail(f"board {board.id}: the hint names unknown emoji '{name}'")
    used = [b for level in levels for b in (level if isinstance(level, list) else [level])]
    for board_id in used:
        if board_id not in boards:
            fail(f"a level names the unknown board '{board_id}'")
    for board_id in boards:
        if board_id not in used:
            fail(f"board {board_id} is in no level")
    for level in levels:
        if isinstance(level, list) and not 2 <= len(level) <= 4:
            fail(f"a composite level has {len(level)} steps, expected 2 to 4")
    # The rule keeps every board inside the screen and clear of the display and the tray, and
    # keeps the cards of neighbouring slots apart.
    cue_half = CUE_SCALE * 128 / SPRITE_PPU / 2
    for slots in range(3, MAX_SLOTS + 1):
        for count in row_sizes(slots):
            if spacing(count) <= CARD_WIDTH:
                fail(f"layout: the cards of a {slots}-slot board touch")
        for x, y in layout(slots):
            if abs(x) + CARD_WIDTH / 2 > HALF_WIDTH or y - SLOT_SIZE / 2 - CARD_MARGIN < TRAY_TOP:
                fail(f"layout: a slot of a {slots}-slot board leaves the board area")
            if y + CUE_ABOVE + cue_half + CARD_MARGIN > HINT_Y - HINT_HEIGHT / 2:
                fail(f"layout: the cues of a {slots}-slot board run into the hint")
    if ROW_SLOT_Y[0] - SLOT_SIZE / 2 - CARD_MARGIN <= ROW_SLOT_Y[1] + CUE_ABOVE + cue_half + CARD_MARGIN:
        fail("layout: the two rows of cards overlap")
    if HINT_Y + HINT_HEIGHT / 2 > HEAD_ROOM:
        fail("layout: the hint runs into the heads-up display")


def placeholders(text):
    names, rest = [], text
    while "{" in rest:
        start = rest.index("{")
        end = rest.index("}", start)
        names.append(rest[start + 1:end])
        rest = rest[end + 1:]
    return names


# --- the files ---
def emoji_path(emoji_id):
    return f"board/emojis/{emoji_id}.asset.json"


def sprite_path(emoji_id):
    return f"board/sprites/emoji/{emoji_id}.asset.json"


def hint_text(board):
    """The hint with each {id} turned into that picture of the board's hint sprite set; index 0
    is the hint icon the board puts in front of every hint."""
    order = []
    for name in placeholders(board.hint):
        if name not in order:
            order.append(name)
    text = board.hint
    for index, name in enumerate(order, start=1):
        text = text.replace("{" + name + "}", f"<sprite index={index}>")
    return text, order


def board_objects(board):
    points = layout(len(board.slots))
    text, _ = hint_text(board)
    objects = [
        {"id": 1, "name": f"Board {board.id}", "components": [
            {"id": 2, "type": "Diagram", "fields": {
                "_availableEmojis": [emoji_path(p) for p in board.pieces],
                "_txtHint": 61, "_checkDelay": 0.5, "_root": 10}}]},
        {"id": 10, "name": "Root", "parent": 1},
    ]
    cue_half = CUE_SCALE * 128 / SPRITE_PPU / 2
    card_bottom, card_top = -SLOT_SIZE / 2 - CARD_MARGIN, CUE_ABOVE + cue_half + CARD_MARGIN
    for i, ((cue, answers), (x, y)) in enumerate(zip(board.slots, points)):
        objects.append({
            "id": 300 + i, "name": f"Card {EMOJI[cue][1]}", "parent": 10,
            "transform": {"fields": {"localPosition": [x, round(y + (card_bottom + card_top) / 2, 3), 0],
                                     "localScale": [CARD_WIDTH, round(card_top - card_bottom, 3), 1]}},
            "components": [{"id": 350 + i, "type": "SpriteRenderer", "fields": {
                "sprite": "board/sprites/panel.asset.json", "color": CARD_COLOUR, "sortingOrder": -2}}]})
    for i, ((cue, answers), (x, y)) in enumerate(zip(board.slots, points)):
        objects.append({
            "id": 100 + i, "name": f"Cue {EMOJI[cue][1]}", "parent": 10,
            "transform": {"fields": {"localPosition": [x, round(y + CUE_ABOVE, 3), 0],
                                     "localScale": [CUE_SCALE, CUE_SCALE, 1]}},
            "components": [{"id": 150 + i, "type": "SpriteRenderer",
                            "fields": {"sprite": sprite_path(cue), "sortingOrder": 1}}]})
    for i, ((cue, answers), (x, y)) in enumerate(zip(board.slots, points)):
        objects.append({
            "id": 200 + i, "template": "board/templates/emoji_slot.template.json", "parent": 10,
            "name": f"Slot {EMOJI[cue][1]}",
            "transform": {"fields": {"localPosition": [x, y, 0]}},
            "overrides": [{"id": 3, "fields": {"_expectedEmojis": [emoji_path(a) for a in answers]}}]})
    objects.append({
        "id": 60, "name": "Hint", "parent": 10,
        "transform": {"type": "RectTransform",
                      "fields": {"sizeDelta": [5.3, HINT_HEIGHT], "localPosition": [0, HINT_Y, 0]}},
        "components": [
            {"id": 62, "type": "Canvas", "fields": {"renderMode": "WorldSpace"}},
            {"id": 61, "type": "TextLabel", "fields": {
                "text": text, "fontSize": 0.24, "alignment": "MiddleCenter", "color": "#4A3B2AFF",
                "raycastTarget": False, "spriteSet": board.hint_set_path()}}]})
    return objects


def dumps(value):
    return json.dumps(value, ensure_ascii=False, indent=2) + "\n"


def template_text(objects):
    """One object a line, so a board reads top to bottom."""
    lines = [json.dumps(o, ensure_ascii=False) for o in objects]
    return '{"objects": [\n  ' + ",\n  ".join(lines) + "\n]}\n"


def files():
    """Every file this tool owns: path under the assets root -> text."""
    boards = {}
    for row in BOARDS:
        board = Board(*row)
        if board.id in boards:
            fail(f"board {board.id} is listed twice")
        boards[board.id] = board
    check(boards, LEVELS)

    out = {}
    strategy = "levels/PrefabLoadStrategy.asset.json"
    out[strategy] = dumps({"type": "PrefabLoadStrategySO", "name": "Prefab Load Strategy"})

    def single(path, name, board):
        out[path] = dumps({"type": "LevelDataSO", "name": name, "fields": {
            "levelName": f"{name}: {board.theme}", "loadStrategy": strategy, "levelPrefab": board.template_path()}})

    catalogue = []
    for number, level in enumerate(LEVELS, start=1):
        path = f"levels/level_{number:02d}.asset.json"
        name = f"Level {number:02d}"
        catalogue.append(path)
        if isinstance(level, list):
            steps = []
            for step, board_id in enumerate(level, start=1):
                step_path = f"levels/level_{number:02d}_step_{step}.asset.json"
                single(step_path, f"{name} Step {step}", boards[board_id])
                steps.append(step_path)
            themes = ", ".join(boards[board_id].theme for board_id in level)
            out[path] = dumps({"type": "CompositeLevelDataSO", "name": name,
                               "fields": {"levelName": f"{name}: {themes}", "subLevels": steps}})
        else:
            single(path, name, boards[level])
    out["levels/LevelCatalog.asset.json"] = dumps(
        {"type": "LevelCatalogSO", "name": "Level Catalog", "fields": {"levels": catalogue}})

    pieces, pictures = set(), set()
    for board in boards.values():
        out[board.template_path()] = template_text(board_objects(board))
        _, order = hint_text(board)
        out[board.hint_set_path()] = dumps({"type": "SpriteSet", "name": f"Hint Icons {board.id}", "fields": {
            "sprites": ["board/sprites/hint_bulb.asset.json"] + [sprite_path(n) for n in order]}})
        pieces.update(board.pieces)
        for cue, answers in board.slots:
            pictures.add(cue)
            pieces.update(answers)
        pictures.update(order)
    pictures.update(pieces)
    for emoji_id in sorted(pieces):
        out[emoji_path(emoji_id)] = dumps({"type": "EmojiSO", "name": EMOJI[emoji_id][1], "fields": {
            "_icon": sprite_path(emoji_id), "_name": EMOJI[emoji_id][1]}})
    for emoji_id in sorted(pictures):
        out[sprite_path(emoji_id)] = dumps({"type": "Sprite", "name": emoji_id, "fields": {
            "emoji": EMOJI[emoji_id][0], "pixelsPerUnit": SPRITE_PPU}})
    return out


def owned_files(root):
    found = set()
    for folder in OWNED:
        for current, _, names in os.walk(os.path.join(root, folder)):
            for name in names:
                found.add(os.path.relpath(os.path.join(current, name), root).replace(os.sep, "/"))
    return found


def write(root, wanted):
    for path in sorted(owned_files(root) - set(wanted)):
        os.remove(os.path.join(root, path))
    for path, text in wanted.items():
        full = os.path.join(root, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w", encoding="utf-8", newline="\n") as f:
            f.write(text)


def compare(made, committed):
    """What differs between a fresh run written into `made` and the committed `committed`."""
    problems = []
    ours, theirs = owned_files(made), owned_files(committed)
    for path in sorted(ours - theirs):
        problems.append(f"missing: assets/{path}")
    for path in sorted(theirs - ours):
        problems.append(f"not made by the generator: assets/{path}")
    for path in sorted(ours & theirs):
        with open(os.path.join(made, path), "rb") as a, open(os.path.join(committed, path), "rb") as b:
            if a.read() != b.read():
                problems.append(f"differs: assets/{path}")
    return problems


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    assets = os.path.normpath(os.path.join(here, "..", "assets"))
    args = sys.argv[1:]
    wanted = files()
    if args == ["--check"]:
        with tempfile.TemporaryDirectory() as scratch:
            write(scratch, wanted)
            problems = compare(scratch, assets)
        for line in problems:
            print(line)
        if problems:
            print("The committed level files are not what tools/make_levels.py makes: "
                  "run python3 tools/make_levels.py and commit its output.")
            return 1
        print(f"{len(wanted)} level files match tools/make_levels.py")
        return 0
    if len(args) == 2 and args[0] == "--out":
        target = args[1]
    elif not args:
        target = assets
    else:
        print(__doc__)
        return 2
    write(target, wanted)
    composite = sum(1 for level in LEVELS if isinstance(level, list))
    print(f"{len(LEVELS)} levels ({composite} composite), {len(BOARDS)} boards, {len(wanted)} files in {target}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
